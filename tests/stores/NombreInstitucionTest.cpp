#include "stores/NombreInstitucion.h"

#include <gtest/gtest.h>

namespace {

// An institution inside a sentence takes the article of its type, whether
// the type is written apart or is the first word of the name; "de el"
// becomes "del", and a name without a type takes none.
TEST(NombreInstitucion, TheArticleComesFromTheType)
{
    struct Caso {
        const char* tipo;
        const char* nombre;
        const char* conArticulo;
        const char* de;
    };
    const Caso casos[] = {
        {"Parroquia", "Nuestra Señora", "la Parroquia Nuestra Señora", "de la Parroquia Nuestra Señora"},
        {"Parroquia", "Parroquia de San Juan", "la Parroquia de San Juan", "de la Parroquia de San Juan"},
        {"Convento", "San Esteban", "el Convento San Esteban", "del Convento San Esteban"},
        {"Ermita", "San Roque", "la Ermita San Roque", "de la Ermita San Roque"},
        {"Santuario", "de Torreciudad", "el Santuario de Torreciudad", "del Santuario de Torreciudad"},
        {"Monasterio", "de Yuso", "el Monasterio de Yuso", "del Monasterio de Yuso"},
        {"Asociación", "Amigos del Órgano", "la Asociación Amigos del Órgano", "de la Asociación Amigos del Órgano"},
        {"Hermandad", "del Rocío", "la Hermandad del Rocío", "de la Hermandad del Rocío"},
        {"Catedral", "de Jaca", "la Catedral de Jaca", "de la Catedral de Jaca"},
        {"COLEGIO", "San José", "el COLEGIO San José", "del COLEGIO San José"},
        {"Cáritas", "Diocesana", "Cáritas Diocesana", "de Cáritas Diocesana"},
        {"", "Obra Social San Martín", "Obra Social San Martín", "de Obra Social San Martín"},
        {"", "", "", ""},
    };
    for (const Caso& c : casos) {
        const QString tipo = QString::fromUtf8(c.tipo);
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(nombre_institucion::ConArticulo(tipo, nombre), QString::fromUtf8(c.conArticulo)) << c.tipo << c.nombre;
        EXPECT_EQ(nombre_institucion::De(tipo, nombre), QString::fromUtf8(c.de)) << c.tipo << c.nombre;
    }
}

} // namespace
