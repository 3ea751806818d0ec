/*
 * Lays out the older program's pages. Progress pages 4 and 11 receive labels and bars the wizard
 * already owns, and page 10 gets the sacrament list and the century choice. Only the list and the
 * two radio buttons are returned; everything else stays reachable through the wizard.
 */
#include "import/AsistenteImportar.h"
#include "import/PaginasImportar.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

VentanaKaldex ConstruirPaginasKaldex(PaginasImportar& p, AsistenteImportar& a)
{
    VentanaKaldex v;
    // Pages 4 and 11: the imports' progress, of the donations and of the books.
    p.capas[4]->addWidget(a.prgTrasvase[2]);
    for (QLabel* l : a.lblKaldex)
        p.capas[4]->addWidget(l);
    p.capas[4]->addStretch();
    for (QLabel* l : a.lblSacra)
        p.capas[11]->addWidget(l);
    p.capas[11]->addWidget(a.prgTrasvase[3]);
    p.capas[11]->addStretch();

    // Page 10: sacraments and century.
    p.Etiqueta(10, 12);
    // This is list 2 of lstImportar. The form keeps it as its own lstImportar[2].
    v.lstSacramentos = p.Lista(10, 2);
    auto* siglo = new QGroupBox(QStringLiteral("Año"), p.paginas[10]);
    siglo->setObjectName(QStringLiteral("frmSiglo"));
    auto* capaSiglo = new QVBoxLayout(siglo);
    auto* lblSiglo = new QLabel(QStringLiteral("Kaldex sólo almacena los dos últimos dígitos de los años. En caso de "
                                               "que estos dígitos sean '00', ¿qué año quiere que sea?"),
                                siglo);
    lblSiglo->setWordWrap(true);
    capaSiglo->addWidget(lblSiglo);
    // Groups the two century buttons so that only one can be checked. Each button's caption comes
    // from the wizard's optSiglo control.
    auto* grupoSiglo = new QButtonGroup(siglo);
    for (int i = 0; i < 2; ++i) {
        v.optSiglo[std::size_t(i)] = new QRadioButton(a.optSiglo[std::size_t(i)].Caption, siglo);
        v.optSiglo[std::size_t(i)]->setObjectName(QStringLiteral("optSiglo(%1)").arg(i));
        grupoSiglo->addButton(v.optSiglo[std::size_t(i)]);
        capaSiglo->addWidget(v.optSiglo[std::size_t(i)]);
    }
    p.capas[10]->addWidget(siglo);
    return v;
}
