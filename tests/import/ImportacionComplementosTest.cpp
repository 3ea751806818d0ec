/*
 * Runs complete imports through the wizard using the add-ins that dobles::InstalarComplementos
 * puts in the program folder. Tests write DBF tables (or an unreadable .mdb) into origen with
 * EscritorDbf, walk the wizard to its last page and press Finalizar. They then query the parish
 * database through con, read the single log left under Log/Trasvase and check the closing message
 * in pantalla(). ComplementosRealesTest installs both add-ins and hands their objects to contexto
 * before each test, and its Observar hook records each time a progress bar fills, together with
 * the label that was bold. Cases cover books, donations, imports repeated over the same folder or
 * a new one, a cancelled run and an unreadable previous-version database.
 */
#include "AsistenteFixture.h"
#include "EscritorDbf.h"

#include "addin_doubles/InstalarComplementos.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Recordset.h"
#include "support/FilasConsulta.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>

// The imports end to end: a folder of the older program's dBase tables (or
// a previous version's database) goes through the wizard to the stand-in
// add-ins installed in the program folder, which write the parish
// database, drive the wizard's bar and labels, keep their incidences in
// "Log/Trasvase" and say how it ended.

namespace {

using testsupport::Filas;

// The one log of the folder's "Log/Trasvase" whose name begins so, read
// as lines; empty (and a failure) when there is not exactly one.
QStringList Registro(const QString& carpetaPrograma, const QString& comienzo, QString* ruta = nullptr)
{
    // Only files named <comienzo>_*.txt count. None, or more than one, fails the EXPECT and
    // returns an empty list, so a test that runs the same import again must first delete the
    // earlier log.
    const QDir carpeta(carpetaPrograma + QStringLiteral("/Log/Trasvase"));
    const QStringList archivos = carpeta.entryList({comienzo + QStringLiteral("_*.txt")}, QDir::Files);
    EXPECT_EQ(archivos.size(), 1) << archivos.join(QLatin1Char(' ')).toStdString();
    if (archivos.size() != 1)
        return {};
    QFile archivo(carpeta.filePath(archivos.first()));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    // ruta is filled only once the file has opened, so callers can compare it with the path named
    // in the closing message and delete it.
    if (ruta)
        *ruta = archivo.fileName();
    const QString texto = QString::fromUtf8(archivo.readAll());
    // The text must end in CRLF; splitting on CRLF with SkipEmptyParts then drops the empty tail.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    return texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A full bar: the records of the table and the label bold meanwhile.
struct Lleno {
    int registros;
    int negrita;
    bool operator==(const Lleno&) const = default;
};

// Lets GoogleTest print a Lleno in a failed comparison as records '@' label, for example '3 @0'.
void PrintTo(const Lleno& l, std::ostream* os)
{
    *os << l.registros << " @" << l.negrita;
}

} // namespace

class ComplementosRealesTest : public AsistenteTest {
public:
    // The add-ins are installed into carpeta before the objects are created from Complementos().
    // contexto only borrows the raw pointers, while the unique_ptr fields own the objects for the
    // whole test.
    ComplementosRealesTest()
    {
        EXPECT_TRUE(dobles::InstalarComplementos(carpeta.path(), {"PVVodidazaz", "PVGestionParroquial"}));
        vodidazazReal = addins::CrearObjeto<addins::cVodidazaz>(Complementos());
        gestParReal = addins::CrearObjeto<addins::cGestPar>(Complementos());
        contexto.objVodidazaz = vodidazazReal.get();
        contexto.objGestPar = gestParReal.get();
    }

    // Records each time the bar fills up, with the label that was bold.
    void Observar(QProgressBar* barra, const QList<QLabel*>& etiquetas)
    {
        // The handler runs on every value change but records only a value equal to the bar's
        // current maximum.
        QObject::connect(barra, &QProgressBar::valueChanged, barra, [=, this](int valor) {
            if (valor != barra->maximum())
                return;
            int negrita = -1;
            for (int i = 0; i < etiquetas.size(); ++i) {
                if (etiquetas[i]->font().bold())
                    negrita = i;
            }
            llenos.append({valor, negrita});
        });
    }

    std::unique_ptr<addins::cVodidazaz> vodidazazReal;
    std::unique_ptr<addins::cGestPar> gestParReal;
    // Observar appends to this in order; a test that reuses it across runs clears it first.
    QList<Lleno> llenos;
};

// Baptisms and marriages of the older program reach the chosen
// institution's books through the parish stand-in; the labels and the bar
// follow the sacrament being read, the incidences go to the log, and the
// user is offered to open it.
TEST_F(ComplementosRealesTest, LosLibrosDeKaldexLleganALaBaseConSuRegistro)
{
    // Three baptism records: a complete one, one dated '00, and one dated 31 February, which is
    // not a real date. SEXO is a field the import does not take, and Cp850 is applied to the
    // accented names.
    EscritorDbf baut({{"LIBRO", 'C', 10}, {"FOLIO", 'N', 4}, {"NUMERO", 'C', 6}, {"FECHA", 'C', 8},
                      {"NOMBRE", 'C', 50}, {"PADRINO", 'C', 30}, {"SEXO", 'C', 1}});
    baut.Registro({"B1", "12", "34", "05/03/58", Cp850(QStringLiteral("María José Núñez Peña")),
                   Cp850(QStringLiteral("Tomás")), "M"});
    baut.Registro({"B1", "13", "35", "01/01/00", "Luis Gil Sanz", "", "V"});
    baut.Registro({"B1", "13", "36", "31/02/58", "Mal Fecha Dos", "", "V"});
    baut.Guardar(origen.path(), QStringLiteral("BAUT"));
    EscritorDbf matr({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"FECHA", 'C', 8}, {"NOVIO", 'C', 40},
                      {"NOVIA", 'C', 40}});
    matr.Registro({"M1", "7", "12/10/00", "Pedro Ruiz Gil", Cp850(QStringLiteral("Begoña Muñoz Sáez"))});
    matr.Guardar(origen.path(), QStringLiteral("matr"));
    // This table is unknown to the import, and the log lists it as not imported.
    EscritorDbf({{"X", 'C', 1}}).Guardar(origen.path(), QStringLiteral("HIST"));

    Abrir();
    Observar(a->prgTrasvase[3], {a->lblSacra.begin(), a->lblSacra.end()});
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
    Siguiente();
    Marcar(a->lstImportar[2], {QStringLiteral("Bautismo"), QStringLiteral("Matrimonio")});
    // With the second century option, '58 becomes 1958 and '00 becomes 2000, as the expected dates
    // 19580305 and 20000101 and the log line for '00 show.
    a->optSiglo[0].Value = false;
    a->optSiglo[1].Value = true;
    Siguiente();
    // Cáritas is chosen by id, so every imported book row must carry idCaritas.
    a->lstImportar[1].setSelected(a->lstImportar[1].IndiceDe(idCaritas), true);
    while (a->mintPaso != 3) {
        const int antes = a->mintPaso;
        Siguiente();
        ASSERT_NE(a->mintPaso, antes);
    }
    // Answering Yes to the closing question opens the log, which openedFiles records.
    pantalla().queueAnswer(ui::vbYes);
    Finalizar();

    EXPECT_TRUE(a->Descargado());
    // Only two baptisms arrive because the 31/02/58 record is left out. Names are split so that
    // 'María José Núñez Peña' gives Nombre 'María José' and SegundoApellido 'Peña'.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT l.Nombre, l.CodInstitucion, b.Numero, h.Nombre, h.SegundoApellido, "
                                        "b.FechaBautismo, b.Padrino FROM Bautismo b, Bautismo_Hijo h, "
                                        "Libro_Bautismo l WHERE h.CodBautismo = b.IDBautismo AND "
                                        "l.IDLibroBautismo = b.CodLibro ORDER BY b.Numero")),
              (QStringList{QStringLiteral("B1|%1|34|María José|Peña|19580305|Tomás").arg(idCaritas),
                           QStringLiteral("B1|%1|35|Luis|Sanz|20000101|").arg(idCaritas)}));
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT l.CodInstitucion, a.Nombre, a.PrimerApellido, c.FechaMatrimonio "
                                        "FROM Matrimonio m, Libro_Matrimonio l, Matrimonio_Novias a, "
                                        "Matrimonio_Compromiso c WHERE l.IDLibroMatrimonio = m.CodLibro AND "
                                        "a.IDNovias = m.CodNovias AND c.CodMatrimonio = m.IDMatrimonio")),
              QStringList{QStringLiteral("%1|Begoña|Muñoz|20001012").arg(idCaritas)});

    // Baptisms (3 records) with their label bold, then the marriage (1).
    EXPECT_EQ(llenos, (QList<Lleno>{{3, 0}, {1, 2}}));
    // After the run no label stays bold, and only the labels of the ticked sacraments, 0 and 2,
    // stay enabled.
    for (int s = 0; s < 4; ++s) {
        EXPECT_FALSE(a->lblSacra[s]->font().bold()) << s;
        EXPECT_EQ(a->lblSacra[s]->isEnabled(), s == 0 || s == 2) << "sacramento no elegido: " << s;
    }

    QString ruta;
    const QStringList registro = Registro(carpeta.path(), QStringLiteral("KALDEX_Libros"), &ruta);
    ASSERT_GE(registro.size(), 5);
    EXPECT_EQ(registro.first(), QStringLiteral("Importación de los libros de KALDEX"));
    EXPECT_TRUE(registro.contains(QStringLiteral("Institución: Cáritas (%1)").arg(idCaritas)));
    EXPECT_TRUE(registro.contains(QStringLiteral("Años '00': 2000")));
    // The record left out (its date is none) is counted, not only listed.
    const QStringList resto = registro.mid(registro.indexOf(
        QStringLiteral("Bautismo: 2 partidas importadas; 1 registro no importado (véanse las incidencias)")));
    // The three incidences are the unknown table, the skipped field and the bad date, listed in
    // that order after the summary.
    EXPECT_EQ(resto, (QStringList{
                         "Bautismo: 2 partidas importadas; 1 registro no importado (véanse las incidencias)",
                         "Confirmación: no elegido",
                         "Matrimonio: 1 partida importada",
                         "Defunción: no elegido",
                         "Incidencias: 3",
                         "HIST.dbf: la tabla no se importa",
                         "Baut.dbf: el campo SEXO no se importa",
                         "Baut.dbf: registro 3, no importado: FECHA: '31/02/58' no es una fecha",
                     }));

    // The message repeats the per-sacrament summary and names the log twice. Its exclamation icon
    // goes with a record having been left out, while the clean donations run below shows a
    // question icon.
    const auto mensaje = pantalla().lastMessage();
    EXPECT_EQ(mensaje.text,
              QStringLiteral("¡La importación de los libros de KALDEX ha terminado!\r\n\r\nBautismo: 2 partidas "
                             "importadas; 1 registro no importado (véanse las incidencias).\r\nMatrimonio: 1 partida importada.\r\n\r\nSe han encontrado 3 "
                             "incidencias, que se han guardado con el resumen de la importación en el archivo "
                             "%1.\r\n\r\n¿Desea ver ahora el archivo %1?")
                  .arg(ruta));
    EXPECT_EQ(mensaje.buttons, ui::vbYesNo);
    EXPECT_EQ(mensaje.icon, ui::vbExclamation);
    EXPECT_EQ(pantalla().openedFiles(), QStringList{ruta});
    // The mouse pointer is back to its default once the run has ended.
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
}

// Donations of the older program reach the parish database through the
// donations stand-in with the chosen institution; a damaged table leaves
// nothing and says why, and the log keeps it.
TEST_F(ComplementosRealesTest, LosDonativosDeKaldexLleganALaBaseConSuRegistro)
{
    // Branch '21X0' has a letter in its bank code, so it is refused; it is the run's single
    // incidence, and the log says its donations will be cash.
    EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}, {"NOMBRE", 'C', 30}});
    sucu.Registro({"2100", "0001", "Caja de Ahorros"});
    sucu.Registro({"21X0", "0003", "Mal"});
    sucu.Guardar(origen.path(), QStringLiteral("SUCU"));
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}, {"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4},
                      {"DC", 'C', 2}, {"CUENTA", 'C', 10}});
    reci.Registro({"1", Cp850(QStringLiteral("Begoña Muñoz Sáez")), "2100", "0001", "45", "0123456789"});
    // The second donor has no bank data, which the expected rows show as PagoBanco Falso.
    reci.Registro({"2", Cp850(QStringLiteral("José Peña Ruiz")), "", "", "", ""});
    reci.Guardar(origen.path(), QStringLiteral("reci"));
    // Donations are linked to donors by CODIGO. IMPORTE 5000 and 1000 come out as ImporteEur 30,05
    // and 6,01 in the query below.
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 8, 0}, {"DESCRIP", 'C', 20}});
    lineas.Registro({"1", "5000", Cp850(QStringLiteral("Cuota año"))});
    lineas.Registro({"2", "1000", ""});
    lineas.Guardar(origen.path(), QStringLiteral("re_l"));

    // Each run opens a fresh wizard, watches the donations bar with its two labels, walks to the
    // summary with idOtraSanJuan selected and presses Finalizar, so the answer to the closing
    // question must be queued beforehand.
    auto hastaFinalizar = [this] {
        Abrir();
        Observar(a->prgTrasvase[2], {a->lblKaldex[0], a->lblKaldex[1]});
        HastaResumenDonativos(idOtraSanJuan);
        Finalizar();
    };
    pantalla().queueAnswer(ui::vbNo);
    hastaFinalizar();

    EXPECT_TRUE(a->Descargado());
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, p.PrimerApellido, d.CodInstitucion, d.ImporteEur, "
                                        "d.PagoBanco FROM Donativo d, Padron p WHERE p.IDPadron = "
                                        "d.CodPersonaDonativo ORDER BY d.IDDonativo")),
              (QStringList{QStringLiteral("Begoña|Muñoz|%1|30,05|Verdadero").arg(idOtraSanJuan),
                           QStringLiteral("José|Peña|%1|6,01|Falso").arg(idOtraSanJuan)}));
    // Two branches, then two donors and two donations, each step's label bold.
    EXPECT_EQ(llenos, (QList<Lleno>{{2, 0}, {2, 1}, {2, 1}}));
    EXPECT_FALSE(a->lblKaldex[0]->font().bold());
    EXPECT_FALSE(a->lblKaldex[1]->font().bold());

    QString ruta;
    const QStringList registro = Registro(carpeta.path(), QStringLiteral("KALDEX_Donativos"), &ruta);
    const QStringList resto = registro.mid(registro.indexOf(QStringLiteral("Sucursales bancarias importadas: 1")));
    EXPECT_EQ(resto, (QStringList{
                         "Sucursales bancarias importadas: 1",
                         "Donantes importados: 2",
                         "Donativos importados: 2",
                         "Incidencias: 1",
                         "sucu.dbf: registro 2, banco con datos incorrectos ('21X0' '0003'): sus donativos serán "
                         "por caja",
                     }));
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡La importación de los donativos de KALDEX ha terminado!\r\n\r\nSe han importado 1 "
                             "sucursal bancaria, 2 donantes y 2 donativos.\r\n\r\nSe ha encontrado 1 incidencia, "
                             "que se ha guardado con el resumen de la importación en el archivo %1.\r\n\r\n¿Desea "
                             "ver ahora el archivo %1?")
                  .arg(ruta));
    EXPECT_EQ(pantalla().lastMessage().icon, ui::vbQuestion) << "nothing was left out";
    EXPECT_TRUE(pantalla().openedFiles().isEmpty());
    // The log is removed so that the next Registro finds exactly one file.
    QFile::remove(ruta);

    // The same tables again: nothing doubles, and the message says why.
    pantalla().queueAnswer(ui::vbNo);
    hastaFinalizar();
    // A second run over the same tables adds no person and no donation.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT (SELECT COUNT(*) FROM Padron), (SELECT COUNT(*) FROM Donativo)")),
              QStringList{"2|2"});
    // The message dates the previous run from the latest Fecha in __duz_kaldex_donante, stored as
    // yyyyMMddHHmm and shown as dd/MM/yyyy HH:mm.
    const QString fecha =
        QDateTime::fromString(con.Query(QStringLiteral("SELECT MAX(Fecha) FROM __duz_kaldex_donante"), {})
                                  .value(0)
                                  .toString(),
                              QStringLiteral("yyyyMMddHHmm"))
            .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        QStringLiteral("¡La importación de los donativos de KALDEX ha terminado!\r\n\r\nSe han importado 0 "
                       "sucursales bancarias, 0 donantes y 0 donativos.\r\n\r\n2 donantes ya se habían importado "
                       "en esta institución (la última vez, el %1) y no se han vuelto a importar, ni sus donativos "
                       "(2).\r\n\r\n")
            .arg(fecha)))
        << pantalla().lastMessage().text.toStdString();
    Registro(carpeta.path(), QStringLiteral("KALDEX_Donativos"), &ruta);
    QFile::remove(ruta);

    // A cut donations table: nothing more comes in, and the user is told.
    QFile archivo(origen.filePath(QStringLiteral("re_l.dbf")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    // Cutting 5 bytes makes the file size disagree with the two records its header announces, so
    // the table is reported as damaged.
    ASSERT_TRUE(archivo.resize(archivo.size() - 5));
    archivo.close();
    pantalla().queueAnswer(ui::vbNo);
    // The bar records are cleared so that only this run's would be compared.
    llenos.clear();
    hastaFinalizar();

    // The two donations from the first run are untouched, and the damaged run writes none.
    EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM Donativo"), {}).value(0).toInt64(), 2);
    const QString motivo = QStringLiteral("No se ha importado ningún donativo: El archivo 're_l.dbf' está dañado o "
                                          "truncado: su cabecera anuncia 2 registros y el tamaño del archivo no "
                                          "corresponde.");
    const auto mensaje = pantalla().lastMessage();
    EXPECT_TRUE(mensaje.text.startsWith(QStringLiteral("¡No se ha importado ningún donativo de KALDEX!\r\n\r\n") +
                                        motivo + QStringLiteral("\r\n\r\n")))
        << mensaje.text.toStdString();
    EXPECT_EQ(mensaje.icon, ui::vbExclamation);
    // The same reason is also written to the log.
    EXPECT_TRUE(Registro(carpeta.path(), QStringLiteral("KALDEX_Donativos")).contains(motivo));

    // A donation left out: the same ending, with the exclamation icon.
    EscritorDbf sinDonante({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 8, 0}, {"DESCRIP", 'C', 20}});
    sinDonante.Registro({"77", "100", ""});
    sinDonante.Guardar(origen.path(), QStringLiteral("re_l"));
    pantalla().queueAnswer(ui::vbNo);
    hastaFinalizar();
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        QStringLiteral("¡La importación de los donativos de KALDEX ha terminado!")));
    EXPECT_EQ(pantalla().lastMessage().icon, ui::vbExclamation);
}

// The previous version's check run tells why a folder cannot be read
// before answering "ERRORBD", which takes the wizard back to the start.
TEST_F(ComplementosRealesTest, UnaBaseAnteriorIlegibleSeExplicaYVuelveAlPrincipio)
{
    // Each case writes a different Duzediv.mdb and follows the source 1 route to page 5. There,
    // Siguiente runs the check, which must explain the failure, beep once and send the wizard back
    // to page 0 without closing it.
    const QString ruta = origen.filePath(QStringLiteral("Duzediv.mdb"));
    struct Caso {
        QByteArray contenido;
        QString explicacion;
    };
    // The first content is expected to be reported as a cut file, and plain text as not being such
    // a database.
    const QList<Caso> casos = {
        {QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(200, '\0'),
         QStringLiteral("No se ha podido leer la base de datos '%1': La base de datos de Microsoft Access '%1' está "
                        "incompleta o dañada: el archivo está cortado (su tamaño no es un número entero de páginas). "
                        "Repárela (\"Compactar y reparar\" en Microsoft Access) o use una copia de seguridad.")
             .arg(ruta)},
        {"texto", QStringLiteral("El archivo '%1' no es una base de datos de Norvia Parvanta 2000.").arg(ruta)},
    };
    for (const Caso& caso : casos) {
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(caso.contenido);
        archivo.close();
        Abrir();
        PasarPagina0(1);
        Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
        Siguiente();
        ASSERT_EQ(a->mintPaso, 5);
        pantalla().queueAnswer(ui::vbOK);
        // Beeps are counted from this point because pantalla() is not reset between cases.
        const int pitidos = pantalla().beepCount();
        Siguiente();

        EXPECT_EQ(a->mintPaso, 0) << caso.explicacion.toStdString();
        EXPECT_FALSE(a->Descargado());
        EXPECT_EQ(pantalla().lastMessage().text,
                  QStringLiteral("¡No se puede importar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n") +
                      caso.explicacion);
        EXPECT_EQ(pantalla().lastMessage().icon, ui::vbExclamation);
        EXPECT_EQ(pantalla().beepCount(), pitidos + 1);
    }
}

namespace {

// Every table of the parish database with its row count.
QStringList RecuentoTablas(db::Connection& con)
{
    // Lists every table in sqlite_master by name with its row count, so any table an import writes
    // to shows up in a before-and-after comparison.
    QStringList recuento;
    for (const QString& tabla :
         Filas(con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        recuento << tabla + QLatin1Char('|') +
                        con.Query(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, {}).value(0).toString();
    return recuento;
}

} // namespace

// "Cancelar" pressed while an import of the older program runs stops it at
// its next progress report: whatever it had written (a whole sacrament, or
// every donor and donation before the last report) is undone, the user is
// told, no log is left, and the wizard closes.
TEST_F(ComplementosRealesTest, UnaImportacionCanceladaNoDejaNada)
{
    // Small tables for both imports: one baptism, one marriage, an empty branches table, one donor
    // and one donation.
    EscritorDbf baut({{"LIBRO", 'C', 10}, {"FOLIO", 'N', 4}, {"NUMERO", 'C', 6}, {"NOMBRE", 'C', 50}});
    baut.Registro({"B1", "12", "34", "Luis Gil Sanz"});
    baut.Guardar(origen.path(), QStringLiteral("BAUT"));
    EscritorDbf matr({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"NOVIO", 'C', 40}, {"NOVIA", 'C', 40}});
    matr.Registro({"M1", "7", "Pedro Ruiz Gil", "Ana Sanz Gil"});
    matr.Guardar(origen.path(), QStringLiteral("matr"));
    EscritorDbf({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}}).Guardar(origen.path(), QStringLiteral("sucu"));
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}});
    reci.Registro({"1", "Luis Gil Sanz"});
    reci.Guardar(origen.path(), QStringLiteral("reci"));
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 8, 0}});
    lineas.Registro({"1", "5000"});
    lineas.Guardar(origen.path(), QStringLiteral("re_l"));

    // The progress reports of the books: baptisms' start and end, then the
    // marriages'; of the donations: branches, donors, donations.
    const struct {
        bool libros;
        int informe; // the report after which "Cancelar" is pressed
        const char* datos;
    } casos[] = {
        {true, 1, "los libros"},     {true, 3, "los libros"},     {true, 4, "los libros"},
        {false, 1, "los donativos"}, {false, 4, "los donativos"}, {false, 6, "los donativos"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.datos << " " << caso.informe);
        // The table counts taken before the run are the reference that must be matched exactly
        // after cancelling.
        const QStringList antes = RecuentoTablas(con);
        Abrir();
        PasarPagina0(0);
        if (caso.libros) {
            Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
            Siguiente();
            Marcar(a->lstImportar[2], {QStringLiteral("Bautismo"), QStringLiteral("Matrimonio")});
        } else {
            Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
        }
        Siguiente();
        const qint64 institucion = caso.libros ? idCaritas : idOtraSanJuan;
        a->lstImportar[1].setSelected(a->lstImportar[1].IndiceDe(institucion), true);
        while (a->mintPaso != 3) {
            const int pagina = a->mintPaso;
            Siguiente();
            ASSERT_NE(a->mintPaso, pagina);
        }
        // base is taken now so that doEvents calls made while walking the wizard are not counted.
        const int base = pantalla().doEventsCount();
        // cmdImportar_Click(1) is the press of Cancelar, made from inside the run when the chosen
        // doEvents call comes.
        pantalla().setAtDoEvents([&](int n) {
            if (n == base + caso.informe)
                a->cmdImportar_Click(1);
        });
        pantalla().queueAnswer(ui::vbOK);
        Finalizar();
        // The hook is cleared so that doEvents calls in later runs of this test cancel nothing.
        pantalla().setAtDoEvents({});

        EXPECT_TRUE(a->Descargado());
        EXPECT_EQ(RecuentoTablas(con), antes);
        EXPECT_EQ(pantalla().lastMessage().text,
                  QStringLiteral("¡Se ha cancelado la importación de %1 de KALDEX!\r\n\r\nNo se ha importado ningún "
                                 "dato: la base de datos está como estaba antes de la importación.")
                      .arg(QString::fromUtf8(caso.datos)));
        EXPECT_EQ(pantalla().lastMessage().icon, ui::vbExclamation);
        // A cancelled run leaves no log.
        EXPECT_TRUE(QDir(carpeta.path() + QStringLiteral("/Log/Trasvase")).isEmpty());
    }

    // Not cancelled, the same import brings it all.
    Abrir();
    HastaResumenDonativos(idOtraSanJuan);
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Donativo")), QStringList{"1"});
}

// A second folder of the older program gives its codes to other persons:
// code 21, "Sin Cuenta Ninguno" in the first, is "José Núñez García" in the
// second, who comes in with his donation; Begoña, under another code but
// with her N.I.F., and Pedro, under his code and name, are the persons
// truly already there, the only ones the closing message counts; Luisa, in
// the census with her N.I.F., gets her donation without a second row.
TEST_F(ComplementosRealesTest, UnaSegundaCarpetaDeKaldexTraeALasOtrasPersonasDeSusCodigos)
{
    // Writes the three tables with the given donors (code, name, NIF) and donations (code,
    // amount), then runs the donations import into idParroquiaSanJuan. It returns the log's lines
    // and deletes the log, so the next call finds only its own.
    const auto carpetaKaldex = [this](const QList<QStringList>& donantes, const QList<QStringList>& donativos) {
        EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}, {"NOMBRE", 'C', 30}});
        sucu.Guardar(origen.path(), QStringLiteral("sucu"));
        EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}, {"NIF", 'C', 12}});
        for (const QStringList& d : donantes)
            reci.Registro({d[0].toLatin1(), Cp850(d[1]), d[2].toLatin1()});
        reci.Guardar(origen.path(), QStringLiteral("reci"));
        EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 8, 0}, {"DESCRIP", 'C', 20}});
        for (const QStringList& d : donativos)
            lineas.Registro({d[0].toLatin1(), d[1].toLatin1(), ""});
        lineas.Guardar(origen.path(), QStringLiteral("re_l"));
        pantalla().queueAnswer(ui::vbNo);
        Abrir();
        HastaResumenDonativos(idParroquiaSanJuan);
        Finalizar();
        QString ruta;
        const QStringList registro = Registro(carpeta.path(), QStringLiteral("KALDEX_Donativos"), &ruta);
        QFile::remove(ruta);
        return registro;
    };
    // The first folder brings codes 21, 22 and 23 with amounts 1000, 2000 and 3000.
    carpetaKaldex({{"21", "Sin Cuenta Ninguno", ""}, {"22", "Begoña Muñoz Sáez", "12345678Z"},
                   {"23", "Pedro Ruiz Gil", ""}},
                  {{"21", "1000"}, {"22", "2000"}, {"23", "3000"}});
    // Luisa is written straight into the census, with a NIF, before the second folder is imported.
    con.Execute(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, DNI) VALUES ('Luisa', "
                               "'Vega', 'Sanz', '71234567W')"));

    // Second folder: code 21 now has a different name, Begoña appears under 40 with her NIF
    // written with dots and a dash, Pedro appears under 23 with his name reversed and in capitals,
    // and Luisa appears under 50 with her census NIF.
    const QStringList registro =
        carpetaKaldex({{"21", "José Núñez García", ""}, {"40", "B. Muñoz Sáez", "12.345.678-z"},
                       {"23", "RUIZ GIL, PEDRO", ""}, {"50", "Luisa Vega Sanz", "71234567W"}},
                      {{"21", "5000"}, {"40", "6000"}, {"23", "7000"}, {"50", "8000"}});

    // Five persons with one donation each: the first run's three, Luisa matched by NIF, and José
    // added as new. Begoña's and Pedro's second donations are not added, because these two count
    // as already imported.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, p.PrimerApellido, COUNT(d.IDDonativo) FROM Padron p LEFT "
                                        "JOIN Donativo d ON d.CodPersonaDonativo = p.IDPadron GROUP BY p.IDPadron, "
                                        "p.Nombre, p.PrimerApellido ORDER BY p.IDPadron")),
              (QStringList{"Sin|Cuenta|1", "Begoña|Muñoz|1", "Pedro|Ruiz|1", "Luisa|Vega|1", "José|Núñez|1"}));
    // Luisa, inserted without any person type, is now among the five rows of type 1.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona WHERE CodTipoPersona = 1")),
              QStringList{"5"});
    const QString mensaje = pantalla().lastMessage().text;
    EXPECT_TRUE(mensaje.contains(QStringLiteral("2 donantes ya se habían importado en esta institución")))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("ni sus donativos (2).")));
    EXPECT_TRUE(mensaje.contains(QStringLiteral("1 donante ya estaba en el censo con el mismo N.I.F.")))
        << mensaje.toStdString();
    // The log explains why code 21 led to a new donor instead of the earlier person.
    EXPECT_TRUE(registro.contains(QStringLiteral("reci.dbf: registro 1, el CODIGO 21 era de Sin Cuenta Ninguno en una "
                                                 "importación anterior; José Núñez García es otra persona y se importa "
                                                 "como donante nuevo")))
        << registro.join(QLatin1Char('\n')).toStdString();
}
