/*
 * Converts between a books-list key and its register and sacrament. Clave joins the register
 * prefix and the sacrament name. Leer builds the key of each of the twelve register-sacrament
 * pairs and returns the first that equals the given key, ignoring case.
 */
#include "platform/addins/ClaseLibros.h"

namespace addins {

namespace {

constexpr Sacramento kSacramentos[] = {Sacramento::Bautismo, Sacramento::Confirmacion, Sacramento::Matrimonio,
                                       Sacramento::Defuncion};
constexpr RegistroLibros kRegistros[] = {RegistroLibros::Libros, RegistroLibros::Partidas, RegistroLibros::Solicitudes};

QString Prefijo(RegistroLibros registro)
{
    switch (registro) {
    case RegistroLibros::Libros: return QStringLiteral("Libros");
    case RegistroLibros::Partidas: return QStringLiteral("Partidas");
    case RegistroLibros::Solicitudes: return QStringLiteral("Solicitudes");
    }
    // Only reached for a value outside the three listed enumerators; it gives an empty prefix.
    return {};
}

} // namespace

QString NombreSacramento(Sacramento sacramento)
{
    switch (sacramento) {
    case Sacramento::Bautismo: return QStringLiteral("Bautismo");
    case Sacramento::Confirmacion: return QStringLiteral("Confirmacion");
    case Sacramento::Matrimonio: return QStringLiteral("Matrimonio");
    case Sacramento::Defuncion: return QStringLiteral("Defuncion");
    }
    return {};
}

QString ClaseLibros::Clave() const
{
    // Partidas with Confirmacion gives "PartidasConfirmacion".
    return Prefijo(registro) + NombreSacramento(sacramento);
}

std::optional<ClaseLibros> ClaseLibros::Leer(const QString& clave)
{
    for (RegistroLibros registro : kRegistros) {
        for (Sacramento sacramento : kSacramentos) {
            const ClaseLibros clase{registro, sacramento};
            // "partidasCONFIRMACION" matches. A key with any extra text, such as a trailing space,
            // matches nothing and gives nullopt.
            if (clave.compare(clase.Clave(), Qt::CaseInsensitive) == 0)
                return clase;
        }
    }
    return std::nullopt;
}

} // namespace addins
