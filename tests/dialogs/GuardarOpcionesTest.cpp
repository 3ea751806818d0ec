/*
 * Tests GuardarOpciones, which takes the options dialog's typed values plus a context (main state,
 * configuration info, local database, title) and returns a SalidaOpciones saying whether the
 * dialog may close, which box gets the focus and which tab to select. Each test starts from a
 * fresh temporary program folder with its database, a user settings store and valid default
 * values, changes a few of them, saves, and then checks the settings file, the Modelo182 table and
 * the in-memory state. Messages are answered by the scripted UI, so any answer a save needs must
 * be queued before Guardar runs. A refused row count, page count or margin saves nothing at all,
 * while a refused password still leaves the earlier values saved.
 */
#include "dialogs/GuardarOpciones.h"
#include "support/CosteClaveBajo.h"
#include "dialogs/ReglasOpciones.h"

#include "TituloPrueba.h"

#include "core/AjustesUsuario.h"
#include "core/EstadoPrincipal.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiConstants.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using PVAPI::cCRegistry;
using testsupport::scriptedUi;
using namespace ReglasOpciones;

// Fallback returned by Ajuste for an absent key, so a value that was never written can be told
// apart from an empty stored one.
const QString kNada = QStringLiteral("<nada>");

// Encodes a plain password the way a stored one is kept, to seed PRINCIPAL_CLAVE before a case
// runs.
QString Codificado(const char* clave)
{
    return PVAPI::cCodificadorPassword::Codificado(QString::fromUtf8(clave));
}

class GuardarOpcionesTest : public ::testing::Test {
    // Declared first, so it is constructed before every other member of the fixture and destroyed
    // after them.
    testsupport::CosteClaveBajo coste;
protected:
    GuardarOpcionesTest()
    {
        info.Usuario = QStringLiteral("Administrador");
        info.idioma = 3082;
        info.TrabajarConPesetas = true;
        estado.mobjConfigContab.SetTrabajarConPesetas(true);
        valores.txtOpciones[kNRegMax] = QStringLiteral("30");
        valores.txtOpciones[kMargen] = QStringLiteral("5");
        valores.txtOpciones[kMaxPagLibro] = QStringLiteral("500");
        valores.modelo182 = {QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("10")};
    }

    SalidaOpciones Guardar() { return GuardarOpciones(valores, contexto); }

    QString Ajuste(const QString& seccion, const QString& clave) const
    {
        // Returns kNada when the section has no such key.
        return ajustes.Leer(ajustes.Seccion(seccion), clave, kNada);
    }
    QString Clave() const { return Ajuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_CLAVE()); }
    void GuardarClave(const QString& valor) const
    {
        ajustes.Guardar(ajustes.Seccion(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE(), valor);
    }
    QStringList Modelo182()
    {
        // Reads every row as "TipoA/TipoB/DeduccionRegFiscal2", so a test can tell one row from
        // none or from several.
        db::Recordset rs = conLocal.Execute(QStringLiteral("SELECT TipoA, TipoB, DeduccionRegFiscal2 FROM Modelo182"));
        QStringList filas;
        for (; !rs.isEOF(); rs.MoveNext())
            filas << QStringLiteral("%1/%2/%3").arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString());
        return filas;
    }
    // A change of password typed into the three boxes.
    void Claves(const char* anterior, const char* nueva, const char* confirmacion)
    {
        // Marks the boxes as touched; with this left false, GuardarOpciones ignores whatever text
        // they hold.
        valores.mblnCambiarClave = true;
        valores.txtOpciones[kClaveAnterior] = QString::fromUtf8(anterior);
        valores.txtOpciones[kClaveNueva] = QString::fromUtf8(nueva);
        valores.txtOpciones[kClaveConfirmacion] = QString::fromUtf8(confirmacion);
    }

    TempProgramFolder carpeta;
    // Initialised from carpeta, which is declared above it; likewise contexto depends on estado,
    // info and conLocal being declared earlier.
    db::Connection conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    EstadoPrincipal estado;
    PVAPI::cInfoConfiguracion info;
    ContextoOpciones contexto {estado, info, conLocal, kTitulo};
    AjustesUsuario ajustes {kTitulo, QStringLiteral("Administrador"), 3082};
    ValoresOpciones valores;
};

TEST_F(GuardarOpcionesTest, TodoGuardado)
{
    // Switching off pesetas makes the save run the currency change on info, the accounting
    // configuration and the VODIDAZAZ setting.
    valores.pesetas = false;
    const SalidaOpciones salida = Guardar();

    EXPECT_EQ(salida.resultado, ResultadoOpciones::Guardado);
    EXPECT_FALSE(salida.blnCancelar);
    EXPECT_EQ(salida.foco, -1);
    EXPECT_FALSE(salida.seleccionarDocumentos);
    EXPECT_EQ(Ajuste(cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX()), "30");
    EXPECT_EQ(estado.gintNRegMax, 30);
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MARGEN()), "5");
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "500");
    // The currency switch ran.
    EXPECT_FALSE(info.TrabajarConPesetas);
    EXPECT_FALSE(estado.mobjConfigContab.TrabajarConPesetas());
    EXPECT_EQ(Ajuste(cCRegistry::VODIDAZAZ(), cCRegistry::VODIDAZAZ_TRABAJARENPESETAS()), "0");
    // No password box touched: nothing stored.
    EXPECT_EQ(Clave(), kNada);
    EXPECT_FALSE(salida.claveAnteriorHabilitada);
    EXPECT_EQ(Modelo182(), QStringList {"25/30/10"});
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    // All of it in one write of the settings file, never the current folder.
    EXPECT_TRUE(QFile::exists(settings::FilePath(kTitulo)));
}

// The first letter of mensaje selects the expected text and tab: 'f' rows, 'p' pages, 'm' margin.
struct CasoRechazo {
    const char* filas;
    const char* paginas;
    const char* margen;
    ResultadoOpciones resultado;
    int foco;
    const char* mensaje;
};

// A refused value saves nothing at all, not even the values before it.
TEST_F(GuardarOpcionesTest, FilasPaginasOMargenRechazadosNoGuardanNada)
{
    const QString filas = QStringLiteral("¡El número de registros a mostrar debe estar entre 1 y 9999!");
    const QString paginas = QStringLiteral("¡El número de páginas para un libro debe estar entre 1 y 9999!");
    const QString margen = QStringLiteral("¡El valor del márgen no debe ser superior a 99!");
    // Precedence shows in the mixed cases: "30/0/100" reports the pages, and "000/0/100" reports
    // the rows, so rows are checked before pages and pages before margin; "000" counts as zero.
    const CasoRechazo casos[] = {
        {"30", "0", "5", ResultadoOpciones::PaginasRechazadas, kMaxPagLibro, "p"},
        {"30", "000", "5", ResultadoOpciones::PaginasRechazadas, kMaxPagLibro, "p"},
        {"30", "", "5", ResultadoOpciones::PaginasRechazadas, kMaxPagLibro, "p"},
        {"30", "10000", "5", ResultadoOpciones::PaginasRechazadas, kMaxPagLibro, "p"},
        {"30", "12", "100", ResultadoOpciones::MargenRechazado, kMargen, "m"},
        {"30", "12", "", ResultadoOpciones::MargenRechazado, kMargen, "m"},
        {"30", "12", "x", ResultadoOpciones::MargenRechazado, kMargen, "m"},
        {"30", "0", "100", ResultadoOpciones::PaginasRechazadas, kMaxPagLibro, "p"},
        {"0", "12", "5", ResultadoOpciones::RegistrosRechazados, kNRegMax, "f"},
        {"000", "0", "100", ResultadoOpciones::RegistrosRechazados, kNRegMax, "f"},
        {"10000", "12", "5", ResultadoOpciones::RegistrosRechazados, kNRegMax, "f"},
    };
    // The fixture is not rebuilt between iterations, so the settings file staying absent proves
    // that no case wrote anything.
    for (const CasoRechazo& caso : casos) {
        SCOPED_TRACE(std::string(caso.filas) + "/" + caso.paginas + "/" + caso.margen);
        scriptedUi().reset();
        valores.txtOpciones[kNRegMax] = QString::fromUtf8(caso.filas);
        valores.txtOpciones[kMaxPagLibro] = QString::fromUtf8(caso.paginas);
        valores.txtOpciones[kMargen] = QString::fromUtf8(caso.margen);
        // A valid password change is typed as well, to show that a refused value drops it too.
        Claves("", "nueva", "nueva");
        // One OK for the single exclamation message each refusal shows.
        scriptedUi().queueAnswer(ui::vbOK);

        const SalidaOpciones salida = Guardar();

        EXPECT_EQ(salida.resultado, caso.resultado);
        EXPECT_TRUE(salida.blnCancelar);
        EXPECT_EQ(salida.foco, caso.foco);
        // A row-count error selects the General tab; the page and margin errors select Documents.
        EXPECT_EQ(salida.seleccionarGeneral, *caso.mensaje == 'f');
        EXPECT_EQ(salida.seleccionarDocumentos, *caso.mensaje != 'f');
        EXPECT_EQ(scriptedUi().beepCount(), 1);
        const ui::Message mensaje = scriptedUi().lastMessage();
        EXPECT_EQ(mensaje.text, *caso.mensaje == 'f' ? filas : *caso.mensaje == 'p' ? paginas : margen);
        EXPECT_EQ(mensaje.icon, ui::vbExclamation);
        EXPECT_EQ(mensaje.caption, kTitulo);
        EXPECT_FALSE(QFile::exists(settings::FilePath(kTitulo)));
        EXPECT_TRUE(info.TrabajarConPesetas);
        // Still at its starting value, because refused rows never reach the main state.
        EXPECT_EQ(estado.gintNRegMax, 0);
    }
}

TEST_F(GuardarOpcionesTest, FilasPorPaginaVaciaEs24)
{
    // Empty or blank text is saved as 24, and the bounds 1 and 9999 are accepted; each save
    // overwrites the previous one.
    const std::pair<const char*, const char*> casos[] = {
        {"", "24"}, {"  ", "24"}, {"50", "50"}, {"1", "1"}, {"9999", "9999"}};
    for (const auto& [texto, guardado] : casos) {
        SCOPED_TRACE(texto);
        valores.txtOpciones[kNRegMax] = QString::fromUtf8(texto);
        ASSERT_EQ(Guardar().resultado, ResultadoOpciones::Guardado);
        EXPECT_EQ(Ajuste(cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX()), QString::fromUtf8(guardado));
        EXPECT_EQ(estado.gintNRegMax, QString::fromUtf8(guardado).toInt());
    }
}

TEST_F(GuardarOpcionesTest, UnMargenNegativoDeLasFlechasSeGuarda)
{
    // Only values above 99 are refused, as "100" is in the refusal cases, so -9 passes and is
    // stored as typed.
    valores.txtOpciones[kMargen] = QStringLiteral("-9");
    EXPECT_EQ(Guardar().resultado, ResultadoOpciones::Guardado);
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MARGEN()), "-9");
}

struct CasoClave {
    const char* guardada;  // nullptr: no password stored
    const char* anterior;
    const char* nueva;
    const char* confirmacion;
    ResultadoOpciones resultado;
    // Checked through Coincide, not by text equality, when non-empty.
    const char* queda;     // stored afterwards, encoded; "" none, nullptr unchanged
    int foco;
};

TEST_F(GuardarOpcionesTest, CambiosDeContrasena)
{
    const CasoClave casos[] = {
        // No password yet: a new one is stored encoded, trimmed.
        {nullptr, "", "abc", "abc", ResultadoOpciones::Guardado, "abc", -1},
        {nullptr, "", " abc ", " abc ", ResultadoOpciones::Guardado, "abc", -1},
        // Typed and erased: the empty text is stored again.
        {nullptr, "", "", "", ResultadoOpciones::Guardado, "", -1},
        // A trailing blank confirmed without it.
        {nullptr, "", "abc ", "abc", ResultadoOpciones::ConfirmacionRechazada, nullptr, kClaveConfirmacion},
        // Password stored: the old one must match (trimmed, case counts).
        {"vieja", "vieja", "nueva", "nueva", ResultadoOpciones::Guardado, "nueva", -1},
        {"vieja", " vieja ", "", "", ResultadoOpciones::Guardado, "", -1},
        {"vieja", "", "nueva", "nueva", ResultadoOpciones::ClaveAnteriorRechazada, nullptr, kClaveAnterior},
        {"vieja", "Vieja", "nueva", "nueva", ResultadoOpciones::ClaveAnteriorRechazada, nullptr, kClaveAnterior},
        {"vieja", "vieja", "nueva", "Nueva", ResultadoOpciones::ConfirmacionRechazada, nullptr, kClaveConfirmacion},
    };
    for (const CasoClave& caso : casos) {
        SCOPED_TRACE(std::string(caso.guardada ? caso.guardada : "-") + "|" + caso.anterior + "|" + caso.nueva + "|"
                     + caso.confirmacion);
        scriptedUi().reset();
        // Each case starts from a known stored password: the encoded one, or an empty string when
        // there is none.
        const QString antes = caso.guardada ? Codificado(caso.guardada) : QString();
        GuardarClave(antes);
        // Set when a password is stored, so the old-password box must match it.
        valores.claveAnteriorHabilitada = caso.guardada != nullptr;
        Claves(caso.anterior, caso.nueva, caso.confirmacion);
        const bool rechazo = caso.resultado != ResultadoOpciones::Guardado;
        // Every refusal shows one message, which needs one OK.
        if (rechazo)
            scriptedUi().queueAnswer(ui::vbOK);

        const SalidaOpciones salida = Guardar();

        EXPECT_EQ(salida.resultado, caso.resultado);
        EXPECT_EQ(salida.blnCancelar, rechazo);
        EXPECT_EQ(salida.foco, caso.foco);
        EXPECT_FALSE(salida.seleccionarDocumentos);
        if (caso.queda) {
            const QString queda = QString::fromUtf8(caso.queda);
            if (queda.isEmpty()) {
                // Erasing the password stores an empty string, which is not the kNada of an absent
                // key.
                EXPECT_EQ(Clave(), QString());
            } else {
                EXPECT_TRUE(PVAPI::cCodificadorPassword::Coincide(queda, Clave())) << Clave().toStdString();
            }
            // After a successful save the old-password box is enabled only when a non-empty
            // password is now stored.
            EXPECT_EQ(salida.claveAnteriorHabilitada, !queda.isEmpty());
            EXPECT_TRUE(salida.vaciarClaves);
        } else {
            EXPECT_EQ(Clave(), antes);
            EXPECT_FALSE(salida.claveAnteriorHabilitada);
            EXPECT_FALSE(salida.vaciarClaves);
            // Only a wrong old password asks for that box alone to be emptied; a wrong
            // confirmation keeps all three.
            EXPECT_EQ(salida.vaciarClaveAnterior, caso.resultado == ResultadoOpciones::ClaveAnteriorRechazada);
            EXPECT_EQ(scriptedUi().lastMessage().text,
                      caso.resultado == ResultadoOpciones::ClaveAnteriorRechazada
                          ? QStringLiteral("¡La contraseña anterior no es válida!")
                          : QStringLiteral("¡La nueva contraseña no coincide!"));
            // What came before the password is saved all the same.
            EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "500");
        }
    }
}

// Text in the password boxes is never looked at unless a box was touched.
TEST_F(GuardarOpcionesTest, SinTocarLasCajasLaContrasenaQuedaIgual)
{
    const QString vieja = Codificado("vieja");
    GuardarClave(vieja);
    valores.claveAnteriorHabilitada = true;
    // Claves sets the touched flag; clearing it on the next line leaves the boxes holding
    // mismatched text that must be ignored.
    Claves("otra", "x", "y");
    valores.mblnCambiarClave = false;
    EXPECT_EQ(Guardar().resultado, ResultadoOpciones::Guardado);
    EXPECT_EQ(Clave(), vieja);
}

TEST_F(GuardarOpcionesTest, LasDeduccionesSeGuardanEntreCeroYCien)
{
    // "150" is clamped to 100, "007" becomes 7 and an empty box becomes 0.
    valores.modelo182 = {QStringLiteral("150"), QStringLiteral("007"), QStringLiteral("")};
    const SalidaOpciones salida = Guardar();
    EXPECT_EQ(salida.resultado, ResultadoOpciones::Guardado);
    EXPECT_EQ(Modelo182(), QStringList {"100/7/0"});
    // The save also returns the stored percentages, so the caller can refresh without reading the
    // table again.
    ASSERT_TRUE(salida.modelo182);
    EXPECT_EQ(*salida.modelo182, (PorcentajesModelo182 {"100", "7", "0"}));

    // Without a row, the save makes it.
    conLocal.Execute(QStringLiteral("DELETE FROM Modelo182"));
    valores.modelo182 = {QStringLiteral("20"), QStringLiteral("35"), QStringLiteral("12")};
    EXPECT_EQ(Guardar().resultado, ResultadoOpciones::Guardado);
    EXPECT_EQ(Modelo182(), QStringList {"20/35/12"});
}

// A failed write is reported and the save does not count as done, so the
// dialog stays open; the other steps still ran.
TEST_F(GuardarOpcionesTest, UnaEscrituraFallidaSeAvisaYNoCierra)
{
    // Dropping the table makes the Modelo182 write fail; its error message names
    // GuardarOpciones(), and one OK dismisses it.
    conLocal.Execute(QStringLiteral("DROP TABLE Modelo182"));
    scriptedUi().queueAnswer(ui::vbOK);

    const SalidaOpciones salida = Guardar();

    EXPECT_EQ(salida.resultado, ResultadoOpciones::Fallo);
    EXPECT_TRUE(salida.blnCancelar);
    EXPECT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("GuardarOpciones()")))
        << scriptedUi().lastMessage().text.toStdString();
    // The settings written before the failing step are still there.
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "500");
}

TEST_F(GuardarOpcionesTest, AjustesQueNoSePuedenEscribirSePreguntanYNoCierra)
{
    // A file where the settings folder should be: no write can succeed.
    QFile tapon(QDir(carpeta.path()).filePath(QStringLiteral("tapon")));
    // A plain file named tapon stops "tapon/ajustes" from ever being created as a folder.
    ASSERT_TRUE(tapon.open(QIODevice::WriteOnly));
    tapon.close();
    settings::SetFolder(QDir(carpeta.path()).filePath(QStringLiteral("tapon/ajustes")));
    // Retry, then Cancel on the retry/cancel prompt, then OK on the closing message: three
    // messages in all.
    scriptedUi().queueAnswers({ui::vbRetry, ui::vbCancel, ui::vbOK});

    const SalidaOpciones salida = Guardar();

    EXPECT_EQ(salida.resultado, ResultadoOpciones::Fallo);
    EXPECT_TRUE(salida.blnCancelar);
    ASSERT_EQ(scriptedUi().messages().size(), 3);
    EXPECT_EQ(scriptedUi().messages()[0].buttons, ui::vbRetryCancel);
    // kNada: no setting reached the file.
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), kNada);
}

} // namespace
