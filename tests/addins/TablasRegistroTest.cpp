/*
 * Tests that the record-table definitions used by the record dialogs agree with the parish
 * database layout, and that they behave as their dialogs need. Todas gathers the top-level
 * definitions, and Recorrer walks each one down through its detail definitions. The layout and
 * query tests therefore check every nested definition, and a failure names its path, such as
 * "Owner > Detail title". The layout test reads only the schema object. The query, dialog and
 * write tests each build a fresh temporary database with CrearEstructuraDuzediv first. Other tests
 * cover fitting a dialog to a small screen with Tab order, tax-number checks, unique province and
 * town names, and reading bank and branch codes.
 */
#include "comun/TablasRegistro.h"
#include "comun/TablasRegistroBancos.h"
#include "comun/TablasRegistroLibros.h"
#include "platform/db/Connection.h"
#include "pvapidialogs/DialogoInstitucion.h"
#include "pvapidialogs/DialogoMunicipio.h"
#include "pvapidialogs/DialogoProvincia.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "schema/Estructura.h"
#include "support/TempDatabase.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace addinstest {
namespace {

using widgets::CampoRegistro;
using widgets::DefinicionRegistro;
using widgets::TipoCampo;
using widgets::VinculoSeccion;

// Every record table of the stand-ins and of the component library, with the
// dependent records' tables reached through their owners.
QList<QPair<QString, std::shared_ptr<const DefinicionRegistro>>> Todas()
{
    // Starts from the library's list and appends three dialog definitions; the string of each pair
    // becomes the root of the path printed in failure messages.
    auto todas = addins::TablasRegistro::Todas();
    todas.append({QStringLiteral("Institucion"), PVAPI::DialogoInstitucion::Definicion()});
    todas.append({QStringLiteral("Municipio"), PVAPI::DialogoMunicipio::Definicion()});
    todas.append({QStringLiteral("Provincia"), PVAPI::DialogoProvincia::Definicion()});
    return todas;
}

// Depth-first: the visitor sees a definition before its details, and each detail's path is its
// parent's path plus " > " and the detail's title, so a detail of a detail reads "A > B > C".
void Recorrer(const QString& nombre, const DefinicionRegistro& def,
              const std::function<void(const QString&, const DefinicionRegistro&)>& visitar)
{
    visitar(nombre, def);
    for (const auto& detalle : def.detalles)
        Recorrer(nombre + QStringLiteral(" > ") + detalle.titulo, *detalle.definicion, visitar);
}

// The Jet types a field of each kind may be stored in; a text's width must
// be its column's.
QString TipoIncompatible(const CampoRegistro& campo, const QString& tipo)
{
    // Static, so the pattern is compiled once for all calls; it captures the width digits of an
    // NVARCHAR type. An empty result means the column suits the field, and any other text names
    // the kind expected.
    static const QRegularExpression texto(QStringLiteral("^NVARCHAR\\((\\d+)\\)$"));
    const auto m = texto.match(tipo);
    switch (campo.tipo) {
    case TipoCampo::Texto:
        // Example: a text field of width 40 passes against "NVARCHAR(40)", and fails against
        // "NVARCHAR(50)" or "TEXT" with "text of width 40".
        if (!m.hasMatch() || m.captured(1).toInt() != campo.ancho)
            return QStringLiteral("text of width %1").arg(campo.ancho);
        return {};
    // A date field is accepted only in a column of exactly NVARCHAR(8).
    case TipoCampo::Fecha: return m.hasMatch() && m.captured(1) == QLatin1String("8") ? QString() : QStringLiteral("date");
    case TipoCampo::Memo: return tipo == QLatin1String("TEXT") ? QString() : QStringLiteral("memo");
    case TipoCampo::SiNo: return tipo == QLatin1String("BIT") ? QString() : QStringLiteral("yes/no");
    case TipoCampo::Entero:
        // Checked before the general list: SMALLINT is an accepted integer type, but not for a
        // field whose maximo exceeds 32767, the largest SMALLINT value.
        if (tipo == QLatin1String("SMALLINT") && campo.maximo > 32767)
            return QStringLiteral("number beyond a SMALLINT");
        return QStringList{"INT", "SMALLINT", "BYTE"}.contains(tipo) ? QString() : QStringLiteral("number");
    case TipoCampo::Referencia: return tipo == QLatin1String("INT") ? QString() : QStringLiteral("reference");
    case TipoCampo::Importe:
        return QStringList{"CURRENCY", "FLOAT"}.contains(tipo) ? QString() : QStringLiteral("amount");
    }
    // Reached only when campo.tipo holds a value outside the listed kinds, since every case
    // returns.
    return QStringLiteral("unknown kind");
}

TEST(TablasRegistroTest, EveryTableColumnAndLinkIsInTheParishLayoutWithItsType)
{
    const EsquemaDef& esquema = EsquemaDuzediv();
    // Returns null when either the table or the column is missing, so each presence check below is
    // a single test on a pointer.
    auto columna = [&esquema](const QString& tabla, const QString& col) -> const ColumnaDef* {
        const TablaDef* t = esquema.tabla(tabla);
        return t ? t->columna(col) : nullptr;
    };
    // Counts every field visited, nested definitions included, for the floor checked at the end.
    int campos = 0;
    for (const auto& [nombre, definicion] : Todas()) {
        Recorrer(nombre, *definicion, [&](const QString& donde, const DefinicionRegistro& def) {
            const std::string en = donde.toStdString();
            // An ASSERT inside the lambda only returns from the lambda, so a definition without
            // sections skips its own checks while the walk goes on.
            ASSERT_FALSE(def.secciones.isEmpty()) << en;
            for (int s = 0; s < def.secciones.size(); ++s) {
                const auto& sec = def.secciones[s];
                EXPECT_TRUE(columna(sec.tabla, sec.clave)) << en << ": " << sec.tabla.toStdString();
                // Section 0 must have padre 0, and any later section must name a section at an
                // earlier index.
                EXPECT_LT(sec.padre, s == 0 ? 1 : s) << en << ": a section comes after its parent";
                if (sec.vinculo == VinculoSeccion::Referida) {
                    // For a Referida link, columnaEnPadre must be a column of the parent section's
                    // table.
                    EXPECT_TRUE(columna(def.secciones[sec.padre].tabla, sec.columnaEnPadre)) << en;
                }
                for (const auto& [tabla, col] : sec.otrasReferencias)
                    EXPECT_TRUE(columna(tabla, col)) << en << ": " << tabla.toStdString();
                for (const QString& col : sec.columnasLeidas)
                    EXPECT_TRUE(columna(sec.tabla, col)) << en << ": " << col.toStdString();
            }
            for (const CampoRegistro& c : def.campos) {
                ++campos;
                // value() yields a default section with an empty table name when c.seccion is out
                // of range, so a bad section index fails as a missing column instead of indexing
                // past the list.
                const QString tabla = def.secciones.value(c.seccion).tabla;
                const std::string cual = en + ": " + tabla.toStdString() + "." + c.columna.toStdString();
                const ColumnaDef* col = columna(tabla, c.columna);
                ASSERT_TRUE(col) << cual;
                // Comparing against "" makes a failure print the reason TipoIncompatible gave,
                // next to the column's actual type.
                EXPECT_EQ(TipoIncompatible(c, col->tipo).toStdString(), "") << cual << " is " << col->tipo.toStdString();
                if (c.tipo == TipoCampo::Importe) {
                    // An amount field also needs its columnaEuros column in the same table.
                    EXPECT_TRUE(columna(tabla, c.columnaEuros)) << cual;
                }
                if (c.tipo == TipoCampo::Referencia) {
                    EXPECT_TRUE(columna(c.referencia.tabla, c.referencia.clave)) << cual;
                }
            }
            for (const auto& detalle : def.detalles) {
                const auto& hija = *detalle.definicion;
                // A detail's columnaPadre must be in the table of the child's first section. Every
                // list column the detail names must be a field of the child, since IndiceCampo
                // gives an index of 0 or more.
                EXPECT_TRUE(columna(hija.secciones[0].tabla, detalle.columnaPadre)) << en;
                for (const QString& col : detalle.columnas)
                    EXPECT_GE(hija.IndiceCampo(col), 0) << en << ": list column " << col.toStdString();
            }
        });
    }
    // Guards against a walk that silently covers too few definitions.
    EXPECT_GT(campos, 150);
}

TEST(TablasRegistroTest, EveryListOfRowsOfferedReadsOnAParishDatabase)
{
    testsupport::TempDatabase base;
    // Empty tables with the parish layout: each list only has to run, not to return rows.
    CrearEstructuraDuzediv(base.con);
    for (const auto& [nombre, definicion] : Todas()) {
        Recorrer(nombre, *definicion, [&base](const QString& donde, const DefinicionRegistro& def) {
            for (const CampoRegistro& c : def.campos) {
                // Only reference fields offer a list of rows to pick from.
                if (c.tipo != TipoCampo::Referencia)
                    continue;
                try {
                    // A store's reader, or a query of the key and the text.
                    if (c.referencia.filas) {
                        // When the reference has its own reader in filas, only that reader runs.
                        // An exception from either path becomes a failure that names the path and
                        // column, and the loop carries on.
                        c.referencia.Leer(base.con);
                        continue;
                    }
                    db::Recordset rs = base.con.Execute(c.referencia.consulta);
                    // A query-based list must give exactly two columns.
                    EXPECT_EQ(rs.Fields().Count(), 2) << donde.toStdString() << ": " << c.columna.toStdString();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << donde.toStdString() << ": " << c.columna.toStdString() << ": " << e.what();
                }
            }
        });
    }
    // The request query of each of the three sacraments must also run and give two columns.
    for (auto s : {addins::Sacramento::Bautismo, addins::Sacramento::Confirmacion, addins::Sacramento::Matrimonio})
        EXPECT_EQ(base.con.Execute(addins::TablasRegistroLibros::ConsultaSolicitudes(s)).Fields().Count(), 2);
}

// A dialog kept within a screen height it does not fit: the buttons stay in
// sight, and Tab reaches every field, each scrolled into sight as it takes
// the focus, back from the buttons too.
TEST(TablasRegistroTest, AMarriageScrollsItsFieldsOnASmallScreenAndTabReachesEachInSight)
{
    testsupport::TempDatabase base;
    CrearEstructuraDuzediv(base.con);
    // Height passed to Encajar; the assertion below requires each dialog's preferred height to
    // exceed it.
    constexpr int kAlto = 480;
    // Both forms of the marriage record, the request and the plain one, are checked.
    for (const bool solicitud : {true, false}) {
        const auto definicion = addins::TablasRegistroLibros::Partida(addins::Sacramento::Matrimonio, solicitud);
        widgets::DialogoRegistroDatos datos(definicion);
        datos.Nuevo();
        widgets::DialogoRegistro dialogo(base.con, datos);
        // If the dialog already fitted, the scrolling and Tab checks would prove nothing.
        ASSERT_GT(dialogo.sizeHint().height(), kAlto) << "the test needs a dialog that does not fit";
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        dialogo.Encajar(kAlto);
        // Lets pending layout and resize events run before anything is measured.
        QCoreApplication::processEvents();

        EXPECT_LE(dialogo.height(), kAlto);
        // Exactly two push buttons are expected in the button box, each lying wholly within the
        // dialog's rectangle.
        const QList<QPushButton*> botones = dialogo.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>();
        ASSERT_EQ(botones.size(), 2);
        for (QPushButton* boton : botones) {
            const QRect donde(boton->mapTo(&dialogo, QPoint(0, 0)), boton->size());
            EXPECT_TRUE(dialogo.rect().contains(donde)) << boton->text().toStdString();
        }
        auto* desplazamiento = dialogo.findChild<QScrollArea*>();
        ASSERT_NE(desplazamiento, nullptr);
        // The fields scroll only vertically.
        EXPECT_FALSE(desplazamiento->horizontalScrollBar()->isVisible());
        QWidget* vista = desplazamiento->viewport();
        // A widget counts as in sight only when its whole rectangle, mapped into viewport
        // coordinates, lies inside the viewport.
        auto enVista = [vista](const QWidget* w) {
            return vista->rect().contains(QRect(w->mapTo(vista, QPoint(0, 0)), w->size()));
        };

        QList<QWidget*> sinVisitar;
        for (const auto& c : definicion->campos)
            sinVisitar << dialogo.Editor(c.columna, c.seccion);
        QWidget* ultimo = sinVisitar.last();
        sinVisitar.first()->setFocus(Qt::OtherFocusReason);
        const int campos = int(sinVisitar.size());
        // Stops once focus reaches Accept. The cap of one step more than the number of fields ends
        // a Tab order that circles among the fields, instead of looping for ever.
        for (int i = 0; i < campos + 1 && QApplication::focusWidget() != dialogo.BotonAceptar(); ++i) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            EXPECT_TRUE(enVista(foco)) << foco->objectName().toStdString() << " " << i;
            // An editor also counts as reached when focus sits on a child of it, which covers
            // editors whose focus goes to an inner widget.
            sinVisitar.removeIf([foco](QWidget* e) { return e == foco || e->isAncestorOf(foco); });
            QTest::keyClick(foco, Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), dialogo.BotonAceptar());
        // Any editor that never took the focus is still in the list, and the count is reported.
        EXPECT_TRUE(sinVisitar.isEmpty()) << sinVisitar.size() << " fields not reached";

        // Back from the buttons to the last field, with the fields scrolled
        // to the top: Qt's own Tab handling scrolls only within the area.
        desplazamiento->verticalScrollBar()->setValue(0);
        // With the fields scrolled to the top, the last field is out of view; Backtab from Accept
        // must land on it, or inside it, and bring it into view.
        QTest::keyClick(dialogo.BotonAceptar(), Qt::Key_Backtab);
        ASSERT_TRUE(QApplication::focusWidget() == ultimo || ultimo->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(enVista(QApplication::focusWidget()));
    }
}

// A dialog that fits stays as it is: its size, no scrolling.
TEST(TablasRegistroTest, ASmallDialogKeepsItsSizeWithinAScreenLimit)
{
    testsupport::TempDatabase base;
    CrearEstructuraDuzediv(base.con);
    widgets::DialogoRegistroDatos datos(PVAPI::DialogoProvincia::Definicion());
    datos.Nuevo();
    widgets::DialogoRegistro dialogo(base.con, datos);
    dialogo.show();
    QCoreApplication::processEvents();
    // The size is taken after show and processEvents. Encajar is then given exactly the preferred
    // height, so the dialog fits, and neither its size nor a scroll area should change.
    const QSize tamano = dialogo.size();
    dialogo.Encajar(dialogo.sizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogo.size(), tamano);
    EXPECT_EQ(dialogo.findChild<QScrollArea*>(), nullptr);
}

// Every field where a N.I.F. is typed is checked, and only those: a
// wrong letter is refused saying the right one, a good number is kept in
// capitals without separators. A person's document may also be a passport
// or a foreign card; an institution's and a presenter's number may not.
TEST(TablasRegistroTest, TaxNumbersAreCheckedWhereTheyAreTyped)
{
    // Sets of "Table.Column" names gathered over all definitions and their details; comparing
    // whole sets catches a missing flag and an extra one alike.
    QSet<QString> comprobados;
    QSet<QString> documentos;
    for (const auto& [nombre, def] : Todas()) {
        Recorrer(nombre, *def, [&](const QString&, const DefinicionRegistro& d) {
            for (const CampoRegistro& c : d.campos) {
                const QString columna = d.secciones[c.seccion].tabla + QLatin1Char('.') + c.columna;
                if (c.identificacionFiscal)
                    comprobados << columna;
                if (c.documentoIdentidad)
                    documentos << columna;
            }
        });
    }
    EXPECT_EQ(comprobados, (QSet<QString>{"Presentador.NIF", "Institucion.CIF", "Institucion.ResponsableNIF"}));
    EXPECT_EQ(documentos, QSet<QString>{"Padron.DNI"});

    // Both institution columns get the same three inputs.
    for (const auto& [def, columna] : {std::pair{PVAPI::DialogoInstitucion::Definicion(), "ResponsableNIF"},
                                       std::pair{PVAPI::DialogoInstitucion::Definicion(), "CIF"}}) {
        widgets::DialogoRegistroDatos datos(def);
        datos.Nuevo();
        const int campo = def->IndiceCampo(QString::fromLatin1(columna));
        try {
            // Expected to throw DialogoRegistroError, so the line after it runs only if the wrong
            // letter was taken.
            datos.EstablecerTexto(campo, QStringLiteral("71234567X"));
            ADD_FAILURE() << columna << " took a wrong letter";
        } catch (const widgets::DialogoRegistroError& e) {
            // The message names the letter that the eight digits call for, and the error carries
            // the column that was set.
            EXPECT_EQ(e.texto(), QStringLiteral("¡El N.I.F. 71234567X no es válido: la letra de 71234567 es la W!"));
            EXPECT_EQ(e.columna(), QString::fromLatin1(columna));
        }
        // The space and hyphen are removed and the letter raised: " 71234567-w" is stored as
        // "71234567W".
        datos.EstablecerTexto(campo, QStringLiteral(" 71234567-w"));
        EXPECT_EQ(datos.Valor(QString::fromLatin1(columna)).toString(), QStringLiteral("71234567W"));
        // A value in a non-N.I.F. form is refused in these columns.
        EXPECT_THROW(datos.EstablecerTexto(campo, QStringLiteral("FP123456")), widgets::DialogoRegistroError);
    }
}

// A second province of one name, or a second town of one name in one
// province, is refused inside the write; a town of that name elsewhere, and
// a record saved again under its own name, are not.
TEST(TablasRegistroTest, ProvincesAndTownsOfOneNameAreRefused)
{
    testsupport::TempDatabase base;
    CrearEstructuraDuzediv(base.con);
    const auto escribir = [&](const std::shared_ptr<const DefinicionRegistro>& def, qint64 id, const QString& nombre,
                              qint64 provincia = 0) -> std::pair<qint64, QString> {
        widgets::DialogoRegistroDatos datos(def);
        if (id == 0)
            datos.Nuevo();
        else
            datos.Cargar(base.con, id);
        datos.EstablecerTexto(def->IndiceCampo(QStringLiteral("Nombre")), nombre);
        if (provincia != 0)
            datos.EstablecerReferencia(def->IndiceCampo(QStringLiteral("CodProvincia")), provincia);
        try {
            datos.Escribir(base.con);
        } catch (const widgets::DialogoRegistroError& e) {
            EXPECT_EQ(e.columna(), QStringLiteral("Nombre"));
            return {0, e.texto()};
        }
        return {datos.Id(), QString()};
    };
    const auto provincia = PVAPI::DialogoProvincia::Definicion();
    const auto municipio = PVAPI::DialogoMunicipio::Definicion();
    const qint64 valladolid = escribir(provincia, 0, QStringLiteral("Valladolid")).first;
    const qint64 segovia = escribir(provincia, 0, QStringLiteral("Segovia")).first;
    ASSERT_GT(valladolid, 0);
    ASSERT_GT(segovia, 0);
    // Case and surrounding spaces don't make a new name: each variant is refused, and the message
    // quotes the name trimmed but with its case as typed.
    for (const char* repetida : {"Valladolid", "VALLADOLID", " valladolid "})
        EXPECT_EQ(escribir(provincia, 0, QString::fromUtf8(repetida)).second,
                  QStringLiteral("¡Ya existe la provincia «%1»!").arg(QString::fromUtf8(repetida).trimmed()));
    // Renaming Segovia to a name another row holds is refused.
    EXPECT_EQ(escribir(provincia, segovia, QStringLiteral("Valladolid")).second,
              QStringLiteral("¡Ya existe la provincia «Valladolid»!"));
    // Saving Valladolid under its own name, in other case, is no duplicate; the row keeps its id
    // and now holds VALLADOLID.
    EXPECT_EQ(escribir(provincia, valladolid, QStringLiteral("VALLADOLID")).first, valladolid);

    const qint64 tordesillas = escribir(municipio, 0, QStringLiteral("Tordesillas"), valladolid).first;
    ASSERT_GT(tordesillas, 0);
    // The message quotes the town as typed and the province as stored, which is VALLADOLID after
    // the save above.
    EXPECT_EQ(escribir(municipio, 0, QStringLiteral("tordesillas"), valladolid).second,
              QStringLiteral("¡Ya existe el municipio «tordesillas» en la provincia de VALLADOLID!"));
    EXPECT_GT(escribir(municipio, 0, QStringLiteral("Tordesillas"), segovia).first, 0);
    EXPECT_EQ(escribir(municipio, tordesillas, QStringLiteral("Tordesillas"), valladolid).first, tordesillas);
    // Only the two first provinces exist, so none of the refused writes left a row.
    EXPECT_EQ(base.con.Execute(QStringLiteral("SELECT COUNT(*) FROM Provincia")).value(0).toInt64(), 2);
}

// What a bank statement shows of an account's bank and branch, as typed.
TEST(TablasRegistroTest, BankAndBranchCodesAreReadAsAStatementWritesThem)
{
    // Each case pairs an input with its expected bank and branch codes, or nullopt when the text
    // must not be read as codes.
    struct Caso {
        const char* texto;
        std::optional<std::pair<const char*, const char*>> codigos;
    };
    // Accepted: four bank digits then four branch digits, split by spaces, a hyphen or nothing, or
    // four bank digits alone with an empty branch. Refused: other group lengths, a third group,
    // letters, a slash, digits of another script, and empty text.
    const Caso casos[] = {
        {"2100 0418", {{"2100", "0418"}}},
        {"2100-0418", {{"2100", "0418"}}},
        {" 2100 - 0418 ", {{"2100", "0418"}}},
        {"21000418", {{"2100", "0418"}}},
        {"2100", {{"2100", ""}}},
        {"2100 041", std::nullopt},
        {"210 0418", std::nullopt},
        {"2100 0418 45", std::nullopt},
        {"Caja 2100", std::nullopt},
        {"2100/0418", std::nullopt},
        {"\uFF12\uFF11\uFF10\uFF10", std::nullopt}, // digits of another script
        {"", std::nullopt},
    };
    for (const Caso& c : casos) {
        const std::optional<CodigosSucursal> leidos = addins::TablasRegistroBancos::LeerCodigos(QString::fromUtf8(c.texto));
        // An ASSERT, so c.codigos is never dereferenced when the reading differs in kind.
        ASSERT_EQ(leidos.has_value(), c.codigos.has_value()) << c.texto;
        if (leidos) {
            EXPECT_EQ(leidos->banco, QString::fromUtf8(c.codigos->first)) << c.texto;
            EXPECT_EQ(leidos->sucursal, QString::fromUtf8(c.codigos->second)) << c.texto;
        }
    }
}

} // namespace
} // namespace addinstest
