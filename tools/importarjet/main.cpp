// importarjet: writes every user table of a Microsoft Jet (Access) database
// into a new database of the program, with the same tables, columns and
// rows, and says what it wrote.
//
//   importarjet ORIGEN.mdb DESTINO [--codigo-pagina N]
//
// DESTINO must not exist; on any failure nothing is written, and what an
// earlier run killed meanwhile left beside it goes at the next run. Exit code 0
// when the database is written; otherwise the error goes to stderr and the
// code is 1 (2 for a wrong command line). The Jet file is only read. The
// texts of an Access 97 file are read in the code page its header declares,
// or in the one --codigo-pagina gives.
#include "platform/db/TemporaryFile.h"
#include "platform/jet/JetConversion.h"
#include "platform/vb/VbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kErrorConversion = 1;
constexpr int kErrorUso = 2;

void Escribir(FILE* destino, const QString& texto)
{
    std::fputs(qPrintable(texto + u'\n'), destino);
    std::fflush(destino);
}

QString Filas(qint64 n) { return n == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(n); }

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("importarjet"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Convierte una base de datos de Microsoft Access (Jet) en una base "
                                                    "de datos del programa."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("ORIGEN.mdb"), QStringLiteral("Base de datos de Access que se lee."));
    parser.addPositionalArgument(QStringLiteral("DESTINO"), QStringLiteral("Base de datos nueva que se escribe."));
    const QCommandLineOption codigoPagina(QStringLiteral("codigo-pagina"),
                                          QStringLiteral("Código de página de los textos de Access 97 (el que "
                                                         "declara el archivo)."),
                                          QStringLiteral("N"));
    parser.addOption(codigoPagina);
    parser.process(app);

    bool numero = true;
    const int pagina = parser.isSet(codigoPagina) ? parser.value(codigoPagina).toInt(&numero) : 0;
    if (parser.positionalArguments().size() != 2 || !numero) {
        Escribir(stderr, parser.helpText());
        return kErrorUso;
    }
    const QString origen = QFileInfo(parser.positionalArguments().at(0)).absoluteFilePath();
    const QString destino = QFileInfo(parser.positionalArguments().at(1)).absoluteFilePath();
    try {
        // What a run killed before it finished left beside the destination
        // (its hidden working file and that file's journal), once its process
        // is gone: this run writes its own there.
        if (QFileInfo(destino).absoluteDir().exists())
            db::TemporaryFile::RemoveStale(QFileInfo(destino).absolutePath());
        // What was copied is told only once the whole database is written:
        // a file refused halfway has no table that reads as converted.
        QStringList notasArchivo;
        jet::ConversionOptions opciones;
        if (parser.isSet(codigoPagina))
            opciones.jet3CodePage = pagina;
        opciones.fileNote = [&](const QString& nota) { notasArchivo << QStringLiteral("Nota: %1.").arg(nota); };
        const QList<jet::TableCopied> tablas = jet::ConvertToDatabase(origen, destino, opciones);
        for (const QString& nota : notasArchivo)
            Escribir(stdout, nota);
        qint64 total = 0;
        for (const jet::TableCopied& t : tablas) {
            Escribir(stdout, QStringLiteral("%1: %2").arg(t.table, Filas(t.rows)));
            for (const QString& nota : t.notes)
                Escribir(stdout, QStringLiteral("  Nota: %1.").arg(nota));
            total += t.rows;
        }
        const QString cuantas = tablas.size() == 1 ? QStringLiteral("1 tabla") : QStringLiteral("%1 tablas").arg(tablas.size());
        Escribir(stdout, QStringLiteral("%1, %2 en total, escritas en '%3'.").arg(cuantas, Filas(total), destino));
    } catch (const vb::VbError& e) {
        Escribir(stderr, QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
        Escribir(stderr, QStringLiteral("No se ha escrito nada."));
        return kErrorConversion;
    }
    return 0;
}
