/*
 * Runs the margins dialog: two boxes in millimetres for the top and left margins, each with up and
 * down arrows, beside a small sheet drawing whose printable area moves as the values change. The
 * caller fills the registry names and limits, then calls Mostrar, which checks them, runs
 * Form_Load to read or seed the stored values, and shows the dialog. Each arrow click and focus
 * loss goes through AjustarMargenes, which pulls the text into the limits, and then
 * DibujarMargenes, which moves the area. Aceptar stores both values as whole millimetres; Cancelar
 * stores nothing.
 */
#include "dialogs/frmMargenes.h"

#include "core/AjustesUsuario.h"
#include "core/LimiteCaja.h"
#include "core/SelText.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Vb.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sheet and printable area of the preview, in twips.
constexpr int kAnchoHoja = 1050;
constexpr int kAltoHoja = 1500;
constexpr int kAnchoArea = 720;
constexpr int kAltoArea = 1170;
// How far the area moves, in twips, across the whole range from minimum to maximum.
constexpr double kRecorrido = 300;

int Pixeles(double twips)
{
    // Converts twips to pixels at 96 per inch, an inch being 1440 twips: the 1050 by 1500 sheet
    // becomes 70 by 100 pixels, and the 300-twip travel becomes 20.
    return int(std::lround(twips * 96.0 / 1440.0));
}

} // namespace

frmMargenes::frmMargenes(const PVAPI::cInfoConfiguracion& gobjInfoConfig, QWidget* parent)
    : QDialog(parent), m_info(gobjInfoConfig)
{
    setObjectName(QStringLiteral("frmMargenes"));
    setWindowTitle(QStringLiteral("Configuración de márgenes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fraMargenes"));
    auto* rejilla = new QGridLayout;
    const QString etiquetas[2] = {QStringLiteral("Superior:"), QStringLiteral("Izquierdo:")};
    for (int i = 0; i < 2; ++i) {
        auto* etiqueta = new QLabel(etiquetas[i], marco);
        etiqueta->setObjectName(i == 0 ? QStringLiteral("lblSuperior") : QStringLiteral("lblIzquierdo"));
        auto* caja = new QLineEdit(marco);
        caja->setObjectName(QStringLiteral("txtMargenes(%1)").arg(i));
        LimitarCaja(*caja, 4);
        caja->setFixedWidth(48);
        // The dialog watches this box's focus events in eventFilter.
        caja->installEventFilter(this);
        m_cajas[std::size_t(i)] = caja;
        auto* arriba = new QToolButton(marco);
        arriba->setObjectName(QStringLiteral("updMargenes(%1)Arriba").arg(i));
        arriba->setArrowType(Qt::UpArrow);
        // The arrows take no focus, so clicking one does not set off the box's focus-loss
        // handling.
        arriba->setFocusPolicy(Qt::NoFocus);
        auto* abajo = new QToolButton(marco);
        abajo->setObjectName(QStringLiteral("updMargenes(%1)Abajo").arg(i));
        abajo->setArrowType(Qt::DownArrow);
        abajo->setFocusPolicy(Qt::NoFocus);
        m_arriba[std::size_t(i)] = arriba;
        m_abajo[std::size_t(i)] = abajo;
        auto* flechas = new QVBoxLayout;
        flechas->setSpacing(0);
        flechas->addWidget(arriba);
        flechas->addWidget(abajo);
        auto* mm = new QLabel(QStringLiteral("mm"), marco);
        mm->setObjectName(QStringLiteral("lblMm(%1)").arg(i));
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(caja, i, 1);
        rejilla->addLayout(flechas, i, 2);
        rejilla->addWidget(mm, i, 3);
        connect(arriba, &QToolButton::clicked, this,
                [this, i] { Manejar("updMargenes_UpClick", [this, i] { updMargenes_UpClick(i); }); });
        connect(abajo, &QToolButton::clicked, this,
                [this, i] { Manejar("updMargenes_DownClick", [this, i] { updMargenes_DownClick(i); }); });
    }

    // The sheet with its shadow, and the printable area inside it.
    auto* fondo = new QWidget(marco);
    // The backing widget is 60 twips wider and 90 taller than the sheet, which leaves room for the
    // shadow offset by that much behind it.
    fondo->setFixedSize(Pixeles(kAnchoHoja + 60), Pixeles(kAltoHoja + 90));
    auto* sombra = new QFrame(fondo);
    sombra->setObjectName(QStringLiteral("shpSombra"));
    sombra->setGeometry(Pixeles(60), Pixeles(90), Pixeles(kAnchoHoja), Pixeles(1485));
    sombra->setStyleSheet(QStringLiteral("background: palette(dark);"));
    m_hoja = new QFrame(fondo);
    m_hoja->setObjectName(QStringLiteral("picHoja"));
    m_hoja->setGeometry(0, 0, Pixeles(kAnchoHoja), Pixeles(kAltoHoja));
    m_hoja->setFrameShape(QFrame::Box);
    m_hoja->setAutoFillBackground(true);
    m_hoja->setBackgroundRole(QPalette::Base);
    m_area = new QFrame(m_hoja);
    m_area->setObjectName(QStringLiteral("shpMargenes"));
    m_area->setFrameShape(QFrame::Box);
    m_area->setFrameShadow(QFrame::Plain);
    m_area->setGeometry(0, 0, Pixeles(kAnchoArea), Pixeles(kAltoArea));
    rejilla->addWidget(fondo, 0, 4, 3, 1);
    rejilla->setRowStretch(2, 1);
    marco->setLayout(rejilla);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const QString textos[2] = {QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar")};
    for (int i = 0; i < 2; ++i) {
        auto* boton = new QPushButton(textos[i], this);
        boton->setObjectName(QStringLiteral("cmdMargenes(%1)").arg(i));
        m_botones[std::size_t(i)] = boton;
        botones->addWidget(boton);
        connect(boton, &QPushButton::clicked, this,
                [this, i] { Manejar("cmdMargenes_Click", [this, i] { cmdMargenes_Click(i); }); });
    }
    m_botones[kAceptar]->setDefault(true);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
    principal->addLayout(botones);
    // The dialog's size is fixed to what the layout needs.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmMargenes::ParametrosValidos() const
{
    // Mostrar needs all four registry names and, for each margin, a minimum strictly below its
    // maximum; that also keeps DibujarMargenes from dividing by zero.
    return !mstrREG_AppName.isEmpty() && !mstrREG_Section.isEmpty() && !mstrREG_Key_MargenSup.isEmpty()
           && !mstrREG_Key_MargenIzq.isEmpty() && Minimo(kSuperior) < Maximo(kSuperior)
           && Minimo(kIzquierdo) < Maximo(kIzquierdo);
}

bool frmMargenes::Mostrar(const EjecutarDialogo& ejecutar)
{
    if (!ParametrosValidos()) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("¡Este documento no tiene márgenes que se puedan configurar!"),
                   ui::vbOKOnly + ui::vbExclamation);
        return false;
    }
    // A failure in Form_Load is reported by the handler, and the dialog is not shown.
    if (!ui::RunHandler("Form_Load", "frmMargenes", "NorviaParvanta2000.vbp", [this] { Form_Load(); }))
        return false;
    // A runner supplied by the caller replaces exec; either way the answer is true, even when the
    // user cancelled.
    if (ejecutar)
        ejecutar(*this);
    else
        exec();
    return true;
}

double frmMargenes::Minimo(int index) const
{
    return vb::Val(index == kSuperior ? mintMIN_MargenSup : mintMIN_MargenIzq);
}

double frmMargenes::Maximo(int index) const
{
    return vb::Val(index == kSuperior ? mintMAX_MargenSup : mintMAX_MargenIzq);
}

void frmMargenes::Form_Load()
{
    const LoteAjustes lote;
    // Missing keys are first written with their defaults, so the boxes always show a stored value.
    const QString claves[2] = {mstrREG_Key_MargenSup, mstrREG_Key_MargenIzq};
    const QString predeterminados[2] = {mintPREDET_MargenSup, mintPREDET_MargenIzq};
    for (int i = 0; i < 2; ++i) {
        if (settings::GetSetting(mstrREG_AppName, mstrREG_Section, claves[i]).isEmpty())
            settings::SaveSetting(mstrREG_AppName, mstrREG_Section, claves[i], predeterminados[i]);
    }
    for (int i = 0; i < 2; ++i)
        m_cajas[std::size_t(i)]->setText(settings::GetSetting(mstrREG_AppName, mstrREG_Section, claves[i]));
    DibujarMargenes();
}

void frmMargenes::AjustarMargenes()
{
    const QString minimos[2] = {mintMIN_MargenSup, mintMIN_MargenIzq};
    const QString maximos[2] = {mintMAX_MargenSup, mintMAX_MargenIzq};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* caja = m_cajas[std::size_t(i)];
        const double valor = vb::Val(caja->text());
        // Anything not above the minimum, the minimum itself included, becomes the minimum's own
        // text, and likewise at the top. With limits 5 and 30, 3 becomes 5, 31 becomes 30 and 12
        // stays.
        if (!(valor > Minimo(i)))
            caja->setText(minimos[i]);
        else if (!(valor < Maximo(i)))
            caja->setText(maximos[i]);
    }
}

void frmMargenes::DibujarMargenes()
{
    // Stored values outside the limits are drawn where they fall, within
    // reason: the area never leaves the sheet's neighbourhood.
    const auto desplazamiento = [this](int i) {
        // Linear position across the range: with limits 10 and 40, a value of 25 gives (25 - 10) *
        // 300 / 30 = 150 twips, which is 10 pixels.
        const double d = (vb::Val(m_cajas[std::size_t(i)]->text()) - Minimo(i)) * kRecorrido
                         / (Maximo(i) - Minimo(i));
        // Non-finite results are drawn at zero; the others are held between -300 and 600 twips.
        return std::isfinite(d) ? std::clamp(d, -kRecorrido, 2 * kRecorrido) : 0.0;
    };
    m_top = desplazamiento(kSuperior);
    m_left = desplazamiento(kIzquierdo);
    m_area->move(Pixeles(m_left), Pixeles(m_top));
}

void frmMargenes::txtMargenes_LostFocus(int)
{
    AjustarMargenes();
    DibujarMargenes();
}

void frmMargenes::Paso(int index, double incremento)
{
    // Clamped just outside the limits while still a double, so that text
    // such as "9e99" steps like any value beyond the limit.
    const double valor = std::clamp(vb::Val(m_cajas[std::size_t(index)]->text()), Minimo(index) - 1,
                                    Maximo(index) + 1);
    // Rounded half to even, then brought back into range. With limits 5 and 30, the text 9e99 is
    // held at 31, so stepping down gives 30; stepping up from 30 gives 31, which AjustarMargenes
    // turns into 30.
    m_cajas[std::size_t(index)]->setText(QString::number(qint64(vb::RoundHalfEven(valor + incremento))));
    AjustarMargenes();
    DibujarMargenes();
}

void frmMargenes::updMargenes_UpClick(int index)
{
    Paso(index, 1);
}

void frmMargenes::updMargenes_DownClick(int index)
{
    Paso(index, -1);
}

void frmMargenes::cmdMargenes_Click(int index)
{
    if (index == kAceptar) {
        // The values are limited first, so what is stored matches what the boxes end with.
        AjustarMargenes();
        const AjustesUsuario ajustes {mstrREG_AppName, m_info.Usuario, m_info.idioma};
        // The values go to the section that AjustesUsuario builds for documents from the user and
        // the language, written inside one LoteAjustes batch.
        const QString seccion = ajustes.Seccion(PVAPI::cCRegistry::DOCUMENTOS());
        const QString claves[2] = {mstrREG_Key_MargenSup, mstrREG_Key_MargenIzq};
        {
            const LoteAjustes lote;
            for (int i = 0; i < 2; ++i) {
                // Whole millimetres, within the limits.
                const double valor = std::clamp(vb::Val(m_cajas[std::size_t(i)]->text()), Minimo(i), Maximo(i));
                // Rounded half to even: 12.5 is stored as 12 and 13.5 as 14.
                ajustes.Guardar(seccion, claves[i], QString::number(qint64(vb::RoundHalfEven(valor))));
            }
        }
        accept();
    } else {
        reject();
    }
}

void frmMargenes::Manejar(const char* procedimiento, const std::function<void()>& cuerpo)
{
    // No parent widget is passed to the handler here.
    ui::RunHandler(procedimiento, "frmMargenes", "NorviaParvanta2000.vbp", cuerpo);
}

bool frmMargenes::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the two boxes are watched: focus-in selects the box's text, and focus-out runs the
    // lost-focus handling through Manejar.
    for (int i = 0; i < 2; ++i) {
        if (objeto != m_cajas[std::size_t(i)])
            continue;
        if (evento->type() == QEvent::FocusIn)
            SelText(*m_cajas[std::size_t(i)]);
        else if (evento->type() == QEvent::FocusOut)
            Manejar("txtMargenes_LostFocus", [this, i] { txtMargenes_LostFocus(i); });
    }
    // The event always goes on to the base class, so the box still receives its focus change.
    return QDialog::eventFilter(objeto, evento);
}
