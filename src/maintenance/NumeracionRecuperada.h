#pragma once

#include "stores/EmisionesStore.h"
#include "stores/ReciboStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace db {
class Connection;
}

// Receipt and certificate numbers across a restore: a number handed out
// after the backup (a certificate or receipt already printed and handed
// over) is not in the backup's data, and must not be handed out again to
// another donor once the backup is back. Private to the module.
namespace mantenimiento {

// Where else than the live connection what was handed out may still be
// read.
struct FuentesNumeracion {
    // The parish files kept aside beside the live one ("Duzediv.apartada.mdb"):
    // a start that found the file damaged put an empty database under its
    // name, and the data handed out lives on there.
    QStringList apartadas;
    // Read only when neither the live data nor a file kept aside can be
    // read: the parish databases the backups in "CopiasBD" hold, each as a
    // file to open (an archive's extracted into a working file by the
    // caller), and what each is ("la copia de seguridad '…'").
    std::function<QList<QPair<QString, QString>>()> copias;
};

// What was handed out, as far as it could be read: the highest number of
// each series over every file read, what the backup's data had, the numbers
// receipts hold above the backup's, the certificates handed out, the
// records of their prints, and the AutoNumber keys given.
struct NumeracionRecuperada {
    std::map<ReciboStore::Serie, qint64> actuales;
    std::map<ReciboStore::Serie, qint64> copia;
    // The numbers receipts hold above the backup's highest, by series.
    std::map<ReciboStore::Serie, QList<qint64>> emitidos;
    // The receipts of no file could be read, but the series of one could:
    // the numbers above the backup's are known only as the highest given.
    bool soloSeries = false;
    // Neither the live data nor a file kept aside could be read: why; the
    // highest numbers are then those of the backups kept (`leidas`).
    std::optional<QString> ilegible;
    QStringList leidas;
    QHash<QString, qint64> contadores;
    // In the order they are kept, the live data's last (it wins).
    QList<CertificadoDado> certificados;
    QList<EmisionesStore::Apuntes> apuntes;
    // The last paper handed out of each certificate, by
    // CertificadosReemitidos::Clave, as far as any file read records it.
    QHash<QString, CertificadosReemitidos::Papel> papeles;
    // A certificate handed out that the backup's data states otherwise
    // (another total or donor, or none of its gifts): printed again, it
    // replaces the one handed out and says what changed.
    struct Distinto {
        CertificadoDado dado;
        QString donante;  // as the paper named him; "" when not recorded
        QStringList que;  // each difference, as the question names it
    };
    QList<Distinto> cambiados;
};

// Reads what was handed out from the live data on its connection (under the
// restore's exclusive access, so nobody hands out a number meanwhile), from
// the files of `fuentes`, and from the backup's data on `copia`.
NumeracionRecuperada LeerNumeracion(db::Connection& viva, db::Connection& copia, const FuentesNumeracion& fuentes);

// What the user is told before the data is replaced: the certificates and
// receipts handed out after the backup, by their numbers, that the restored
// data will not hold them and that the numbers go on past them; or what
// could not be read and what that means. Empty when nothing was handed out
// since.
QString TextoNumeracion(const NumeracionRecuperada& numeracion);

// Makes the backup's data (its image, before it goes in) give only numbers
// and keys above those handed out, keep the register of the certificates
// handed out and the records of their prints, and issue again on its next
// print a certificate whose total it holds otherwise.
void ConservarNumeracion(const NumeracionRecuperada& numeracion, db::Connection& copia);

// The parish files kept aside beside `parroquia` ("Duzediv.apartada.mdb",
// "Duzediv.apartada (2).mdb"...).
QStringList ArchivosApartados(const QString& parroquia);

} // namespace mantenimiento
