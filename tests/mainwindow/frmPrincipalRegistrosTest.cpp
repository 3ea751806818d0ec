// The record commands through the window as the program builds it: the
// action object, the stand-in add-ins installed in the program folder and
// their record dialogs (answered by the test). What a command writes shows
// in the list once the command has ended, read again because the stores
// announced it, with no Ver > Actualizar Lista.

#include "mainwindow/Controles.h"

#include "actions/cIActionMenus.h"
#include "addin_doubles/InstalarComplementos.h"
#include "addins/ColaDialogos.h"
#include "core/App.h"
#include "fixtures/TempProgramFolder.h"
#include "mainwindow/ContextoPrincipal.h"
#include "mainwindow/frmPrincipal.h"
#include "navigation/ArbolNodos.h"
#include "platform/addins/cBancos.h"
#include "platform/addins/cContabilidad.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cMensajeria.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/widgets/NvList.h"
#include "pvapidialogs/DialogoInstitucionRegistros.h"
#include "recorddialogs/DialogoRegistro.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::scriptedUi;
using widgets::DialogoRegistro;

class RegistrosVentanaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dobles::InstalarComplementos(carpeta.path(), {"PVVodidazaz", "PVGestionParroquial", "NvBancos",
                                                                  "PVMensajeria", "NvContabilidad"}));
        app.gobjInfoConfig = std::make_unique<PVAPI::cInfoConfiguracion>();
        PVAPI::cInfoConfiguracion& info = *app.gobjInfoConfig;
        info.Usuario = QStringLiteral("Administrador");
        info.idioma = 3082;
        info.VodidazazDLL = info.GestionParroquialDLL = info.MensajeriaDLL = info.ContabilidadDLL = info.BancosDLL =
            true;
        app.den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
        app.den.conInformes = carpeta.abrir(BaseDatosPrograma::Informes);
        app.den.conContabilidad = carpeta.abrir(BaseDatosPrograma::Contabilidad);
        app.gobjDuzediv = std::make_unique<PVAPI::cDuzediv>(App::Title());
        app.gobjDuzediv->EstablecerRegistros(std::make_unique<PVAPI::DialogoInstitucionRegistros>());
        app.gobjVodidazaz = app.CrearComplemento<addins::cVodidazaz>();
        app.gobjGestPar = app.CrearComplemento<addins::cGestPar>();
        app.gobjBancos = app.CrearComplemento<addins::cBancos>();
        app.gobjMensajeria = app.CrearComplemento<addins::cMensajeria>();
        app.gobjContabilidad = app.CrearComplemento<addins::cContabilidad>();
        ui::SetErrorReporter([this](const QString& p, const QString& m, const QString& proyecto) {
            informes << (p + QLatin1Char('|') + m + QLatin1Char('|') + proyecto);
        });

        ContextoPrincipal ctx;
        ctx.gobjInfoConfig = &info;
        ctx.den = &app.den;
        ctx.appPath = carpeta.path();
        ctx.appTitle = App::Title();
        ctx.helpPath = carpeta.path() + QStringLiteral("/Duzediv.html");
        ctx.gobjContabilidad = app.gobjContabilidad.get();
        ctx.gobjVodidazaz = app.gobjVodidazaz.get();
        ctx.gobjDuzediv = app.gobjDuzediv.get();
        ctx.crearAcciones = [this](IVentanaAcciones& v) { return std::make_shared<cIActionMenus>(app, &v); };
        ventana = std::make_unique<frmPrincipal>(ctx);
        ventana->Mostrar();
    }

    void TearDown() override
    {
        ventana.reset();
        EXPECT_TRUE(informes.isEmpty()) << informes.join(u'\n').toStdString();
    }

    static void Procesar()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    ArbolNodos& Arbol() const { return Control<ArbolNodos>(*ventana, "tvTreeView"); }
    widgets::NvList& Lista() const { return Control<widgets::NvList>(*ventana, "msgPrincipal"); }

    // A click on the node of id `id` of the seeded tree.
    void Clic(int id) const
    {
        QTreeWidgetItem* nodo = Arbol().PorClave(QStringLiteral("c%1").arg(id));
        ASSERT_NE(nodo, nullptr) << id;
        Arbol().Seleccionar(nodo);
        emit Arbol().itemClicked(nodo, 0);
    }

    // The menu item, as the user reaches it once the window offers it; then
    // the events of the turn that follows the command.
    void Activar(const char* nombre) const
    {
        QAction* accion = ventana->Menu(QString::fromLatin1(nombre));
        ASSERT_NE(accion, nullptr) << nombre;
        accion->setVisible(true);
        accion->setEnabled(true);
        accion->trigger();
        Procesar();
    }

    // The user picks the row holding `texto` in some cell.
    void ElegirFila(const QString& texto) const
    {
        for (int fila = 0; fila < Lista().RowCount(); ++fila) {
            for (int columna = 0; columna < Lista().ColumnCount(); ++columna) {
                if (Lista().CellText(fila, columna) == texto) {
                    Lista().SetCurrentRow(fila);
                    emit Lista().RowSelected();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no row shows " << texto.toStdString();
    }

    // Every cell of the list, row by row, joined by "|".
    QStringList Filas() const
    {
        QStringList filas;
        for (int fila = 0; fila < Lista().RowCount(); ++fila) {
            QStringList celdas;
            for (int columna = 0; columna < Lista().ColumnCount(); ++columna)
                celdas << Lista().CellText(fila, columna);
            filas << celdas.join(u'|');
        }
        return filas;
    }

    // How many rows show `texto` as a whole cell.
    int FilasCon(const QString& texto) const
    {
        int filas = 0;
        for (int fila = 0; fila < Lista().RowCount(); ++fila) {
            for (int columna = 0; columna < Lista().ColumnCount(); ++columna) {
                if (Lista().CellText(fila, columna) == texto) {
                    ++filas;
                    break;
                }
            }
        }
        return filas;
    }

    // The user selects the company named `nombre` on the companies list
    // ("&Seleccionar", Yes): the accounting lists show its records.
    void SeleccionarEmpresa(const QString& nombre) const
    {
        Clic(43);
        ElegirFila(nombre);
        scriptedUi().queueAnswer(ui::vbYes);
        Activar("mnuSecundarioSeleccionar");
    }

    QString Detalle(int indice) const
    {
        return Control<QLabel>(*ventana, QStringLiteral("lblInfoMsg%1").arg(indice).toLatin1().constData()).text();
    }

    TempProgramFolder carpeta;
    App app;
    std::unique_ptr<frmPrincipal> ventana;
    addinstest::ColaDialogos dialogos;
    QStringList informes;
};

// Bandeja de salida, "Nuevo mensaje…", Para "Obispado", Aceptar: the row
// shows at once; "Propiedades de mensaje…" with another Para changes the
// row and the detail pane of the message shown.
TEST_F(RegistrosVentanaTest, TheOutboxShowsANewMessageAndItsChangesAtOnce)
{
    Clic(38);
    ASSERT_EQ(Lista().RowCount(), 0);
    ASSERT_EQ(ventana->TextoPanel(2), QStringLiteral("No hay registros"));

    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Destinatario"), QStringLiteral("Obispado"));
        d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("Solicitud de dispensa"));
    });
    Activar("mnuMensajeriaNuevo");
    ASSERT_EQ(Lista().RowCount(), 1);
    EXPECT_EQ(Lista().CellText(0, 3), QStringLiteral("Obispado"));
    // "Realizado el" shows the stored "yyyymmdd" the Spanish way.
    const QString enviado =
        app.den.conLocal.Query(QStringLiteral("SELECT FechaEnvio FROM Mensaje"), {}).value(0).toString();
    EXPECT_EQ(Lista().CellText(0, 1),
              QDate::fromString(enviado, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(ventana->TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 1"));

    ElegirFila(QStringLiteral("Obispado"));
    ASSERT_EQ(Detalle(1), QStringLiteral("Obispado"));
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Destinatario"), QStringLiteral("Vicaría general"));
        d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("Solicitud corregida"));
    });
    Activar("mnuMensajeriaPropiedades");
    ASSERT_EQ(Lista().RowCount(), 1);
    EXPECT_EQ(Lista().CellText(0, 3), QStringLiteral("Vicaría general"));
    EXPECT_EQ(Lista().CurrentRow(), 0) << "the message shown stays the current one";
    EXPECT_EQ(Detalle(1), QStringLiteral("Vicaría general"));
    EXPECT_EQ(Detalle(2), QStringLiteral("Solicitud corregida"));

    // A message of several lines (one forwarded) reads on the pane's line
    // from its first line on, whole in the tooltip.
    const QString reenviado = QStringLiteral("----- Mensaje reenviado -----\r\nDe: Obispado\r\n\r\n<b>Dispensa</b> concedida");
    dialogos.Aceptar([&reenviado](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Descripcion"), reenviado); });
    Activar("mnuMensajeriaPropiedades");
    EXPECT_EQ(Detalle(2), QStringLiteral("----- Mensaje reenviado ----- De: Obispado <b>Dispensa</b> concedida"));
    EXPECT_EQ(Control<QLabel>(*ventana, "lblInfoMsg2").toolTip(),
              app.den.conLocal.Query(QStringLiteral("SELECT Descripcion FROM Mensaje"), {}).value(0).toString());
    EXPECT_EQ(Control<QLabel>(*ventana, "lblInfoMsg2").textFormat(), Qt::PlainText);

    scriptedUi().queueAnswer(ui::vbYes);
    Activar("mnuMensajeriaEliminar");
    EXPECT_EQ(Lista().RowCount(), 0);
    EXPECT_EQ(Detalle(1), QString()) << "the pane shows no message that is gone";
}

// One command of each other record kind, on its node's list: an edit where
// the record has a text the list shows, a removal otherwise. The list shows
// the change when the command has ended.
enum class Base { Parroquia, Contabilidad };

struct CasoRegistro {
    const char* nombre;
    int nodo;
    std::vector<const char*> filas; // rows the test writes first
    const char* elegir;             // the text of the row the command acts on
    const char* control;
    const char* campo;  // the field the edit changes; null: a removal, answered Yes
    const char* valor;  // its new text, which the list then shows
    Base base = Base::Parroquia;    // the database the rows go to
    const char* empresa = nullptr;  // the company selected first, by its name
    bool nueva = false;             // the command adds a row; the one it acts on stays
};

const CasoRegistro kRegistrosVentana[] = {
    {"banco", 2, {"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Caja Rural')"}, "Caja Rural",
     "mnuArchivoPropiedades", "Nombre", "Caja Rural del Sur"},
    {"institución", 3,
     {"INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionNombre) VALUES (2, 'San Pedro', 'San Pedro')"}, "San Pedro",
     "mnuArchivoPropiedades", "InstitucionNombre", "San Pedro Apóstol"},
    {"municipio", 4,
     {"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (60, 'Soria')",
      "INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Almazan', 60)"},
     "Almazan", "mnuArchivoPropiedades", "Nombre", "Almazán"},
    {"provincia", 5, {"INSERT INTO Provincia (Nombre) VALUES ('Segobia')"}, "Segobia", "mnuArchivoPropiedades",
     "Nombre", "Segovia"},
    {"tipo de donativo", 9, {"INSERT INTO Tipo_Donativo (Descripcion) VALUES ('Cuota')"}, "Cuota",
     "mnuArchivoPropiedades", "Descripcion", "Cuota mensual"},
    {"cargo", 19, {"INSERT INTO Cargo (Nombre) VALUES ('Sacristan')"}, "Sacristan", "mnuArchivoPropiedades",
     "Nombre", "Sacristán"},
    {"presentador", 10, {"INSERT INTO Presentador (Nombre, PrimerApellido) VALUES ('Luis', 'Gil')"}, "Luis",
     "mnuArchivoEliminar", nullptr, nullptr},
    {"donante", 8,
     {"INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (10, 'Ana', 'Ruiz')",
      "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (10, 1)"},
     "Ana", "mnuArchivoEliminar", nullptr, nullptr},
    {"libro", 22,
     {"INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Parroquia San Pedro')",
      "INSERT INTO Libro_Bautismo (CodInstitucion, Nombre, Nuevo, Cerrado) VALUES (1, 'Libro 1', True, False)"},
     "Libro 1", "mnuLibrosEliminar", nullptr, nullptr},
    {"mensaje reenviado", 38,
     {"INSERT INTO TipoMensaje (IDTipoMensaje, Codigo) VALUES (7, 'Nota')",
      "INSERT INTO Mensaje (CodTipoMensaje, FechaEnvio, Remitente, Destinatario, Descripcion, Nodo) "
      "VALUES (7, '20261201', 'Administrador', 'Obispado', 'Circular', 'BandejaSalida')"},
     "Obispado", "mnuMensajeriaReenviar", "Destinatario", "Arciprestazgo", Base::Parroquia, nullptr, true},
    {"empresa", 43,
     {"INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado) "
      "VALUES (5, 'Parroquia', 'PAR', 2026, 0)"},
     "Parroquia", "mnuArchivoPropiedades", "Nombre", "Parroquia de San Pedro", Base::Contabilidad},
    {"cuenta del plan", 49,
     {"INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado) "
      "VALUES (6, 'Cofradia', 'COF', 2026, 0)",
      "INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion, PresupuestoTotal, PresupuestoTotalEuros) "
      "VALUES (6, 1, '572', 'Bancos', '0', '0')"},
     "Bancos", "mnuArchivoPropiedades", "Descripcion", "Bancos e instituciones", Base::Contabilidad, "Cofradia"},
};

TEST_F(RegistrosVentanaTest, EachRecordKindShowsItsChangeAtOnce)
{
    for (const CasoRegistro& c : kRegistrosVentana) {
        SCOPED_TRACE(c.nombre);
        db::Connection& con = c.base == Base::Contabilidad ? app.den.conContabilidad : app.den.conLocal;
        for (const char* fila : c.filas)
            con.Execute(QString::fromUtf8(fila));
        if (c.empresa)
            SeleccionarEmpresa(QString::fromUtf8(c.empresa));
        Clic(c.nodo);
        const QStringList antes = Filas();
        ElegirFila(QString::fromUtf8(c.elegir));
        if (c.campo) {
            dialogos.Aceptar([&c](DialogoRegistro& d) {
                d.Rellenar(QString::fromLatin1(c.campo), QString::fromUtf8(c.valor));
            });
        } else {
            scriptedUi().queueAnswer(ui::vbYes);
        }
        Activar(c.control);
        EXPECT_EQ(FilasCon(QString::fromUtf8(c.elegir)), c.nueva ? 1 : 0) << antes.join(u'\n').toStdString();
        if (c.campo) {
            EXPECT_EQ(FilasCon(QString::fromUtf8(c.valor)), 1) << Filas().join(u'\n').toStdString();
        }
    }
}

} // namespace
