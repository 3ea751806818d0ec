// The imports of the older parish program, each against inserting the same
// rows, values already in memory, with statements prepared once and stepped
// through the raw SQLite C API in one transaction on the same kind of
// connection: 100,000 baptism records of a dBase table, each an entry with
// its child and both parents (400,000 rows and the books), through
// ImportarLibrosKaldex, the raw side doing the same checks (each book looked
// up by name, each entry's folio and number against those its book holds);
// 100,000 donor records with 100,000 donations (300,000 rows) through
// ImportarDonativosKaldex, the raw side writing the record of the donors
// brought that the import keeps for a second run. The imports run as the
// wizard runs them, telling their progress and asking whether the user
// cancelled. Each pair starts from a fresh copy of one database, the sides
// taking turns, and must leave the same rows, every value of every column
// of the tables they write, every round (Recuento). A second argument times
// only one of the two imports; `--alterar` changes one value our import
// wrote, and the run fails.
//
//   bench_importacion [--rondas N] [--alterar] [registros] [libros|donativos]

#include "BasesDatosPrograma.h"
#include "CarpetaPrograma.h"
#include "EscritorDbf.h"

#include "comun/DonativosKaldex.h"
#include "comun/LibrosKaldex.h"
#include "comun/ProgresoImportacion.h"
#include "core/cCurrency.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"

#include "support/CopiaPlantilla.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <optional>
#include <vector>

namespace {

using bench::Ejecutar;
using bench::Paso;
using bench::Preparar;

struct Fila {
    std::string libro, numero, fecha, nombre, ap1, ap2, padre, padreAp1, padreAp2, madre, madreAp1, madreAp2,
        padrino;
    int folio = 0;
};

void Texto(sqlite3_stmt* st, int i, const std::string& texto)
{
    sqlite3_bind_text(st, i, texto.data(), int(texto.size()), SQLITE_STATIC);
}

void Crudo(sqlite3* h, const std::vector<Fila>& filas)
{
    Ejecutar(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* libro = Preparar(h, "INSERT INTO Libro_Bautismo (CodInstitucion, Nombre, Nuevo, Cerrado, "
                                      "FechaCreacion, NumeroSiguiente) VALUES (1, ?, 0, 0, '', 1)");
    sqlite3_stmt* padres = Preparar(h, "INSERT INTO Bautismo_Padres (Nombre, PrimerApellido, SegundoApellido) "
                                       "VALUES (?, ?, ?)");
    sqlite3_stmt* madres = Preparar(h, "INSERT INTO Bautismo_Madres (Nombre, PrimerApellido, SegundoApellido) "
                                       "VALUES (?, ?, ?)");
    sqlite3_stmt* bautismo = Preparar(
        h, "INSERT INTO Bautismo (CodLibro, Folio, Numero, Anulada, NotasMarginales, Observaciones, "
           "InstitucionSolicitud, FechaBautismo, CodPadres, CodMadres, Padrino, Madrina, Ministro) "
           "VALUES (?, ?, ?, 0, '', '', 0, ?, ?, ?, ?, '', '')");
    sqlite3_stmt* hijo = Preparar(h, "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, "
                                     "SegundoApellido) VALUES (?, ?, ?, ?)");
    sqlite3_stmt* siguiente = Preparar(h, "UPDATE Libro_Bautismo SET NumeroSiguiente = ? WHERE IDLibroBautismo = ?");
    // The same checks as the import's: a book is found by name before it
    // is made, and an entry its book holds (folio and number) is not
    // written again.
    sqlite3_stmt* buscarLibro =
        Preparar(h, "SELECT IDLibroBautismo FROM Libro_Bautismo WHERE Nombre = ? AND CodInstitucion = 1");
    sqlite3_stmt* previas = Preparar(h, "SELECT Folio, Numero FROM Bautismo WHERE CodLibro = ?");
    std::unordered_set<std::string> claves;
    std::string libroActual;
    sqlite3_int64 idLibro = 0;
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> siguientes;
    for (const Fila& f : filas) {
        if (f.libro != libroActual) {
            libroActual = f.libro;
            Texto(buscarLibro, 1, f.libro);
            if (sqlite3_step(buscarLibro) == SQLITE_ROW) {
                idLibro = sqlite3_column_int64(buscarLibro, 0);
            } else {
                Texto(libro, 1, f.libro);
                Paso(h, libro);
                idLibro = sqlite3_last_insert_rowid(h);
            }
            sqlite3_reset(buscarLibro);
            claves.clear();
            sqlite3_bind_int64(previas, 1, idLibro);
            while (sqlite3_step(previas) == SQLITE_ROW)
                claves.insert(std::to_string(sqlite3_column_int64(previas, 0)) + "|" +
                              reinterpret_cast<const char*>(sqlite3_column_text(previas, 1)));
            sqlite3_reset(previas);
            siguientes.push_back({idLibro, 0});
        }
        if (!claves.insert(std::to_string(f.folio) + "|" + f.numero).second)
            continue;
        siguientes.back().second = std::max<sqlite3_int64>(siguientes.back().second, std::stoll(f.numero) + 1);
        Texto(padres, 1, f.padre);
        Texto(padres, 2, f.padreAp1);
        Texto(padres, 3, f.padreAp2);
        Paso(h, padres);
        const sqlite3_int64 idPadre = sqlite3_last_insert_rowid(h);
        Texto(madres, 1, f.madre);
        Texto(madres, 2, f.madreAp1);
        Texto(madres, 3, f.madreAp2);
        Paso(h, madres);
        const sqlite3_int64 idMadre = sqlite3_last_insert_rowid(h);
        sqlite3_bind_int64(bautismo, 1, idLibro);
        sqlite3_bind_int64(bautismo, 2, f.folio);
        Texto(bautismo, 3, f.numero);
        Texto(bautismo, 4, f.fecha);
        sqlite3_bind_int64(bautismo, 5, idPadre);
        sqlite3_bind_int64(bautismo, 6, idMadre);
        Texto(bautismo, 7, f.padrino);
        Paso(h, bautismo);
        sqlite3_bind_int64(hijo, 1, sqlite3_last_insert_rowid(h));
        Texto(hijo, 2, f.nombre);
        Texto(hijo, 3, f.ap1);
        Texto(hijo, 4, f.ap2);
        Paso(h, hijo);
    }
    for (const auto& [id, numero] : siguientes) {
        sqlite3_bind_int64(siguiente, 1, numero);
        sqlite3_bind_int64(siguiente, 2, id);
        Paso(h, siguiente);
    }
    for (sqlite3_stmt* st : {libro, padres, madres, bautismo, hijo, siguiente, buscarLibro, previas})
        sqlite3_finalize(st);
    Ejecutar(h, "COMMIT");
}

struct Donante {
    std::string nombre, ap1, ap2, nif;
    double importe = 0, euros = 0;
};

void CrudoDonantes(sqlite3* h, const std::vector<Donante>& donantes)
{
    Ejecutar(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* tipo = Preparar(h, "INSERT INTO Tipo_Donativo (Descripcion) VALUES ('Donativos de KALDEX')");
    Paso(h, tipo);
    const sqlite3_int64 idTipo = sqlite3_last_insert_rowid(h);
    // Every donor here has a D.N.I.: a natural person (1) for the donors'
    // model; a valid C.I.F. would make a legal person under its whole name.
    sqlite3_stmt* padron = Preparar(h, "INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, Direccion, "
                                       "CodMunicipio, CPostal, DNI, CodInstitucionEmpadronado, "
                                       "codTipoPersonaModelo182) VALUES (?, ?, ?, '', 0, '', ?, 0, 1)");
    sqlite3_stmt* rol = Preparar(h, "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)");
    sqlite3_stmt* donativo = Preparar(h, "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                                         "Descripcion, Importe, ImporteEur, PagoBanco) VALUES (?, 1, ?, '', ?, ?, 0)");
    // The record of the donors brought, by their code in the older
    // program, which the import keeps for a later run.
    Ejecutar(h, "CREATE TABLE IF NOT EXISTS __duz_kaldex_donante (IDInstitucion LONG, Codigo LONG, IDPadron LONG, "
                "Fecha TEXT(12), Nombre TEXT(255))");
    sqlite3_stmt* traido = Preparar(h, "INSERT INTO __duz_kaldex_donante (IDInstitucion, Codigo, IDPadron, Fecha, Nombre) "
                                       "VALUES (1, ?, ?, ?, ?)");
    const std::string fecha = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm")).toStdString();
    std::vector<sqlite3_int64> ids;
    ids.reserve(donantes.size());
    for (const Donante& d : donantes) {
        Texto(padron, 1, d.nombre);
        Texto(padron, 2, d.ap1);
        Texto(padron, 3, d.ap2);
        Texto(padron, 4, d.nif);
        Paso(h, padron);
        ids.push_back(sqlite3_last_insert_rowid(h));
        sqlite3_bind_int64(rol, 1, ids.back());
        Paso(h, rol);
    }
    for (size_t i = 0; i < donantes.size(); ++i) {
        sqlite3_bind_int64(traido, 1, sqlite3_int64(i + 1));
        sqlite3_bind_int64(traido, 2, ids[i]);
        Texto(traido, 3, fecha);
        // The name as the older program's record holds it.
        const std::string nombre = donantes[i].nombre + " " + donantes[i].ap1 + " " + donantes[i].ap2;
        Texto(traido, 4, nombre);
        Paso(h, traido);
    }
    for (size_t i = 0; i < donantes.size(); ++i) {
        sqlite3_bind_int64(donativo, 1, ids[i]);
        sqlite3_bind_int64(donativo, 2, idTipo);
        sqlite3_bind_double(donativo, 3, donantes[i].importe);
        sqlite3_bind_double(donativo, 4, donantes[i].euros);
        Paso(h, donativo);
    }
    for (sqlite3_stmt* st : {tipo, padron, rol, traido, donativo})
        sqlite3_finalize(st);
    Ejecutar(h, "COMMIT");
}

// What either side left, table by table: its row count and every value of
// every column, in the order of the rows, as one number, so that a round
// is compared value by value.
std::string Recuento(sqlite3* h)
{
    static const char* const tablas[] = {"Libro_Bautismo", "Bautismo", "Bautismo_Hijo", "Bautismo_Padres",
                                         "Bautismo_Madres", "Padron", "Padron_TipoPersona", "Donativo",
                                         "Banco", "Sucursal", "Tipo_Donativo", "__duz_kaldex_donante"};
    std::string texto;
    for (const char* tabla : tablas) {
        // The donors' record is made by the first import of donors.
        if (sqlite3_table_column_metadata(h, nullptr, tabla, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            continue;
        // The minute of the import, which two sides may see change, by its
        // length.
        const std::string columnas = std::string(tabla) == "__duz_kaldex_donante"
                                         ? "IDInstitucion, Codigo, IDPadron, length(Fecha), Nombre"
                                         : "*";
        sqlite3_stmt* st = Preparar(h, "SELECT " + columnas + " FROM " + tabla + " ORDER BY rowid");
        // Numbers by value, so that 1000 and 1000.0 are one amount.
        bench::Huella huella(true);
        huella.Filas(st);
        sqlite3_finalize(st);
        texto += std::string(tabla) + "=" + std::to_string(huella.Contadas()) + ":" + std::to_string(huella.Valor()) +
                 "\n";
    }
    return texto;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 5);
    const int registros = !o.resto.empty() ? std::max(1, std::atoi(o.resto[0].c_str())) : 100000;
    // Only one of the two imports, when named.
    const std::string solo = o.resto.size() > 1 ? o.resto[1] : "";

    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("ajustes")));
    const QString carpeta = dir.filePath(QStringLiteral("app"));
    CrearCarpetaPrograma(carpeta, {.sembrar = false});
    const DescripcionBaseDatos& d = Descripcion(BaseDatosPrograma::Duzediv);
    const QString archivo = RutaEnCarpeta(carpeta, d.archivo);
    const QString plantilla = dir.filePath(QStringLiteral("plantilla.mdb"));
    {
        db::Connection con;
        con.Open(CadenaConexionConPassword(archivo, d.password));
        con.Exec(QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Parroquia')"));
    }
    QFile::copy(archivo, plantilla);

    // The same records as a dBase table and as rows in memory.
    const QString kaldex = dir.filePath(QStringLiteral("kaldex"));
    QDir().mkpath(kaldex);
    EscritorDbf escritor({{"LIBRO", 'C', 10}, {"FOLIO", 'N', 5}, {"NUMERO", 'C', 8}, {"FECHA", 'C', 8},
                          {"NOMBRE", 'C', 50}, {"PADRE", 'C', 50}, {"MADRE", 'C', 50}, {"PADRINO", 'C', 40}});
    std::vector<Fila> filas;
    filas.reserve(registros);
    for (int i = 0; i < registros; ++i) {
        Fila f;
        f.libro = "L" + std::to_string(i / 1000 + 1);
        f.folio = i % 1000 / 2 + 1;
        f.numero = std::to_string(i % 1000 + 1);
        const int dia = i % 28 + 1, mes = i % 12 + 1, anio = i % 100;
        char fecha[16];
        std::snprintf(fecha, sizeof fecha, "%02d/%02d/%02d", dia, mes, anio);
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d%02d%02d", (anio == 0 ? 1900 : 1900 + anio), mes, dia);
        f.fecha = iso;
        f.nombre = "María José " + std::to_string(i);
        f.ap1 = "Núñez";
        f.ap2 = "Peña";
        f.padre = "Íñigo";
        f.padreAp1 = "Núñez";
        f.padreAp2 = "Ruiz";
        f.madre = "Ana";
        f.madreAp1 = "Peña";
        f.madreAp2 = "Gil";
        f.padrino = "Tomás Sáez";
        auto u = [](const std::string& s) { return QString::fromStdString(s); };
        escritor.Registro({QByteArray::fromStdString(f.libro), QByteArray::number(f.folio),
                           QByteArray::fromStdString(f.numero), fecha,
                           Cp850(u(f.nombre + " " + f.ap1 + " " + f.ap2)),
                           Cp850(u(f.padre + " " + f.padreAp1 + " " + f.padreAp2)),
                           Cp850(u(f.madre + " " + f.madreAp1 + " " + f.madreAp2)), Cp850(u(f.padrino))});
        filas.push_back(std::move(f));
    }
    escritor.Guardar(kaldex, QStringLiteral("Baut"));

    // Donors and their donations, as dBase tables and as rows in memory.
    const QString donativos = dir.filePath(QStringLiteral("donativos"));
    QDir().mkpath(donativos);
    EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}});
    sucu.Registro({"2100", "0001"});
    sucu.Guardar(donativos, QStringLiteral("sucu"));
    EscritorDbf reci({{"CODIGO", 'N', 7}, {"NOMBRE", 'C', 50}, {"NIF", 'C', 10}});
    EscritorDbf lineas({{"CODIGO", 'N', 7}, {"IMPORTE", 'N', 8}});
    std::vector<Donante> donantes;
    donantes.reserve(registros);
    for (int i = 0; i < registros; ++i) {
        Donante d{"Begoña " + std::to_string(i), "Muñoz", "Sáez", std::to_string(10000000 + i) + "Z",
                  double(1000 + i % 5000), 0};
        vb::Currency euros = vb::Currency::fromDouble(d.importe);
        cCurrency().PesetasAEuros(euros);
        d.euros = euros.toDouble();
        auto u = [](const std::string& t) { return QString::fromStdString(t); };
        reci.Registro({QByteArray::number(i + 1), Cp850(u(d.nombre + " " + d.ap1 + " " + d.ap2)),
                       QByteArray::fromStdString(d.nif)});
        lineas.Registro({QByteArray::number(i + 1), QByteArray::number(qint64(d.importe))});
        donantes.push_back(std::move(d));
    }
    reci.Guardar(donativos, QStringLiteral("reci"));
    lineas.Guardar(donativos, QStringLiteral("re_l"));

    OpcionesLibrosKaldex opciones;
    opciones.carpetas[0] = kaldex;
    opciones.idInstitucion = 1;
    OpcionesDonativosKaldex opcionesDonativos;
    opcionesDonativos.carpeta = donativos;
    opcionesDonativos.idInstitucion = 1;
    const char* const nombres[2] = {"libros", "donativos"};
    std::optional<db::Connection> con;
    const auto copia = [&] { bench::ReponerDesdePlantilla(con, plantilla, archivo, d.password); };
    for (int prueba = 0; prueba < 2; ++prueba) {
        if (!solo.empty() && solo != nombres[prueba])
            continue;
        const bench::Lado importacion{
            copia,
            [&](bool) {
                // As the wizard runs an import: progress told, and whether
                // the user cancelled asked, every 256 records.
                addins::ProgresoImportacion progreso(nullptr, {}, addins::ProgresoImportacion::Cancelar::Si);
                QStringList incidencias;
                long hechas = 0;
                if (prueba == 0) {
                    const ResultadoLibrosKaldex r = ImportarLibrosKaldex(*con, opciones, progreso.Aviso());
                    hechas = r.partidas[0];
                    incidencias = r.incidencias;
                } else {
                    const ResultadoDonativosKaldex r = ImportarDonativosKaldex(*con, opcionesDonativos, progreso.Aviso());
                    hechas = r.donativos;
                    incidencias = r.incidencias;
                }
                if (hechas != registros || !incidencias.isEmpty()) {
                    std::fprintf(stderr, "la importación no terminó: %s\n", qPrintable(incidencias.join(QLatin1Char('\n'))));
                    std::exit(1);
                }
            },
            [&] {
                if (o.alterar)
                    Ejecutar(con->handle(), prueba == 0 ? "UPDATE Bautismo_Hijo SET Nombre = Nombre || '.' WHERE rowid = 7"
                                                        : "UPDATE Donativo SET ImporteEur = ImporteEur + 0.01 WHERE rowid = 7");
                return Recuento(con->handle());
            }};
        const bench::Lado crudo{copia,
                                [&](bool) {
                                    if (prueba == 0) {
                                        Crudo(con->handle(), filas);
                                    } else {
                                        // The branch the import makes from sucu.dbf.
                                        Ejecutar(con->handle(), "INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', '2100')");
                                        Ejecutar(con->handle(), "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0001')");
                                        CrudoDonantes(con->handle(), donantes);
                                    }
                                },
                                [&] { return Recuento(con->handle()); }};
        bench::Comparar(std::string(nombres[prueba]) + " (" + std::to_string(registros) + ")", o.rondas, 1, importacion,
                        crudo);
    }
    con.reset();
    ui::SetCurrent(nullptr);
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
