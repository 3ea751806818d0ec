#include "stores/NombreInstitucion.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// An institution inside a sentence takes the article of the noun of its
// type, whether the type is written apart or begins the name; "de el"
// becomes "del", and a name without a type takes none unless it begins with
// a known noun.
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
        // The noun decides, not the first word nor its ending.
        {"Diócesis", "de Plasencia", "la Diócesis de Plasencia", "de la Diócesis de Plasencia"},
        {"Real Hermandad", "de la Macarena", "la Real Hermandad de la Macarena", "de la Real Hermandad de la Macarena"},
        {"Real Basílica", "de San Isidoro", "la Real Basílica de San Isidoro", "de la Real Basílica de San Isidoro"},
        {"Insigne Colegiata", "de Santa María", "la Insigne Colegiata de Santa María",
         "de la Insigne Colegiata de Santa María"},
        {"Santa Iglesia Catedral", "de Burgos", "la Santa Iglesia Catedral de Burgos",
         "de la Santa Iglesia Catedral de Burgos"},
        {"Real Monasterio", "de Guadalupe", "el Real Monasterio de Guadalupe", "del Real Monasterio de Guadalupe"},
        {"Cofradía", "del Silencio", "la Cofradía del Silencio", "de la Cofradía del Silencio"},
        {"Basílica", "del Pilar", "la Basílica del Pilar", "de la Basílica del Pilar"},
        {"Seminario", "Mayor", "el Seminario Mayor", "del Seminario Mayor"},
        {"Arzobispado", "de Toledo", "el Arzobispado de Toledo", "del Arzobispado de Toledo"},
        {"Obispado", "de Jaca", "el Obispado de Jaca", "del Obispado de Jaca"},
        {"Capellanía", "del Hospital", "la Capellanía del Hospital", "de la Capellanía del Hospital"},
        {"Santuari", "de la Mare de Déu de Núria", "el Santuari de la Mare de Déu de Núria",
         "del Santuari de la Mare de Déu de Núria"},
        {"Igrexa", "de Santa María de Sar", "la Igrexa de Santa María de Sar", "de la Igrexa de Santa María de Sar"},
        // A type the table does not know: its noun's ending.
        {"Real Arciprestía", "de Tineo", "la Real Arciprestía de Tineo", "de la Real Arciprestía de Tineo"},
        {"Mancomunidad", "de Párrocos", "la Mancomunidad de Párrocos", "de la Mancomunidad de Párrocos"},
        {"Patronato", "de San José", "el Patronato de San José", "del Patronato de San José"},
        // Without a type the name speaks only through a known noun.
        {"", "Parroquia de San Juan", "la Parroquia de San Juan", "de la Parroquia de San Juan"},
        {"", "Real Hermandad del Rocío", "la Real Hermandad del Rocío", "de la Real Hermandad del Rocío"},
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

// A church typed where a parish is asked for keeps its own kind; a bare
// name is a parish's. A diocese typed with what its see is called stays as
// typed; a bare name is a diocese's.
TEST(NombreInstitucion, AChurchAndADioceseTypedAsFreeTextAreNamedByTheirOwnKind)
{
    const std::pair<const char*, const char*> iglesias[] = {
        {"Santa María de Palacio", "la parroquia de Santa María de Palacio"},
        {"San Juan Bautista", "la parroquia de San Juan Bautista"},
        {"Santuario de Nuestra Señora de Guadalupe", "el Santuario de Nuestra Señora de Guadalupe"},
        {"Catedral de Jaca", "la Catedral de Jaca"},
        {"Ermita de San Roque", "la Ermita de San Roque"},
        {"parroquia de San Pedro", "la parroquia de San Pedro"},
        {"Santa Iglesia Catedral de Burgos", "la Santa Iglesia Catedral de Burgos"},
        {"  Real Monasterio de Guadalupe ", "el Real Monasterio de Guadalupe"},
        // Spain's other languages and others, in any case, with or without
        // accents, the noun first or, in Basque and English, last.
        {"Santuari de la Mare de Déu de Núria", "el Santuari de la Mare de Déu de Núria"},
        {"Església de Sant Pere de Reus", "la Església de Sant Pere de Reus"},
        {"ESGLESIA DE SANT PERE", "la ESGLESIA DE SANT PERE"},
        {"Parròquia de Sant Joan", "la Parròquia de Sant Joan"},
        {"Monestir de Santa Maria de Montserrat", "el Monestir de Santa Maria de Montserrat"},
        {"Col·legiata de Santa Maria de Xàtiva", "la Col·legiata de Santa Maria de Xàtiva"},
        {"Convent de Sant Francesc", "el Convent de Sant Francesc"},
        {"Igrexa de Santa María de Sar", "la Igrexa de Santa María de Sar"},
        {"mosteiro de Samos", "el mosteiro de Samos"},
        {"Capela de San Roque", "la Capela de San Roque"},
        {"Colexiata de Iria Flavia", "la Colexiata de Iria Flavia"},
        {"Andra Mari eliza", "la Andra Mari eliza"},
        {"Arantzazuko Santutegia", "el Arantzazuko Santutegia"},
        {"Gasteizko Katedrala", "la Gasteizko Katedrala"},
        {"San Bizente parrokia", "la San Bizente parrokia"},
        {"St. Mary's Cathedral", "la St. Mary's Cathedral"},
        {"Church of St. John", "la Church of St. John"},
        // The Catalan "Seu" is a cathedral.
        {"Seu de Manresa", "la Seu de Manresa"},
        {"Seu Vella de Lleida", "la Seu Vella de Lleida"},
        // A noun ending a name that is a parish's.
        {"Nuestra Señora de la Ermita", "la parroquia de Nuestra Señora de la Ermita"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [texto, impreso] : iglesias)
        EXPECT_EQ(nombre_institucion::Iglesia(QString::fromUtf8(texto)), QString::fromUtf8(impreso)) << texto;

    const std::pair<const char*, const char*> diocesis[] = {
        {"Plasencia", "Diócesis de Plasencia"},
        {"Mérida-Badajoz", "Diócesis de Mérida-Badajoz"},
        {"de Calahorra y La Calzada-Logroño", "Diócesis de Calahorra y La Calzada-Logroño"},
        {"Archidiócesis de Toledo", "Archidiócesis de Toledo"},
        {"ARCHIDIOCESIS DE VALDENA", "ARCHIDIOCESIS DE VALDENA"},
        {"Diócesis de Jaca", "Diócesis de Jaca"},
        {"Obispado de Huesca", "Obispado de Huesca"},
        {"Arzobispado de Sevilla", "Arzobispado de Sevilla"},
        {"Prelatura del Opus Dei", "Prelatura del Opus Dei"},
        {"Arquidiócesis de Bogotá", "Arquidiócesis de Bogotá"},
        {" Ordinariato Castrense ", "Ordinariato Castrense"},
        // Typed in lower case: its capitals.
        {"archidiócesis de santiago de compostela", "Archidiócesis de Santiago de Compostela"},
        {"plasencia", "Diócesis de Plasencia"},
        {"mérida-badajoz", "Diócesis de Mérida-Badajoz"},
        {"diócesis de Calahorra y La Calzada-Logroño", "Diócesis de Calahorra y La Calzada-Logroño"},
        {"de calahorra y la calzada-logroño", "Diócesis de Calahorra y la Calzada-Logroño"},
        {"", ""},
    };
    for (const auto& [texto, impreso] : diocesis)
        EXPECT_EQ(nombre_institucion::Diocesis(QString::fromUtf8(texto)), QString::fromUtf8(impreso)) << texto;
}

// A see typed in its own language keeps the noun its region gives it, and
// a heading's capital; Basque puts the noun last. Only a bare name takes
// "Diócesis de", so no noun is said twice.
TEST(NombreInstitucion, ASeeInAnyOfSpainsLanguagesKeepsItsOwnNoun)
{
    const std::pair<const char*, const char*> diocesis[] = {
        // Catalan and Valencian.
        {"Arquebisbat de Tarragona", "Arquebisbat de Tarragona"},
        {"Bisbat d'Urgell", "Bisbat d'Urgell"},
        {"bisbat de Sant Feliu de Llobregat", "Bisbat de Sant Feliu de Llobregat"},
        {"Diòcesi de Girona", "Diòcesi de Girona"},
        {"Arxidiòcesi de València", "Arxidiòcesi de València"},
        {"Bisbat de Sogorb-Castelló", "Bisbat de Sogorb-Castelló"},
        {"arquebisbat de barcelona", "Arquebisbat de Barcelona"},
        {"bisbat d'urgell", "Bisbat d'Urgell"},
        {"d'Urgell", "Diócesis de Urgell"},
        {"Vic", "Diócesis de Vic"},
        // Galician.
        {"arcebispado de Santiago de Compostela", "Arcebispado de Santiago de Compostela"},
        {"Bispado de Mondoñedo-Ferrol", "Bispado de Mondoñedo-Ferrol"},
        {"Diocese de Ourense", "Diocese de Ourense"},
        {"Arquidiocese de Santiago", "Arquidiocese de Santiago"},
        {"bispado de tui-vigo", "Bispado de Tui-Vigo"},
        // Basque.
        {"Bilboko Elizbarrutia", "Bilboko Elizbarrutia"},
        {"Donostiako elizbarrutia", "Donostiako Elizbarrutia"},
        {"gasteizko elizbarrutia", "Gasteizko Elizbarrutia"},
        {"Iruñeko Artzapezpikutza", "Iruñeko Artzapezpikutza"},
        {"Bilboko Gotzaindegia", "Bilboko Gotzaindegia"},
        // Spanish.
        {"arzobispado de Mérida-Badajoz", "Arzobispado de Mérida-Badajoz"},
        {"Vicariato Apostólico de Puerto Maldonado", "Vicariato Apostólico de Puerto Maldonado"},
        {"prelatura de Cafayate", "Prelatura de Cafayate"},
    };
    for (const auto& [texto, impreso] : diocesis)
        EXPECT_EQ(nombre_institucion::Diocesis(QString::fromUtf8(texto)), QString::fromUtf8(impreso)) << texto;
}

// The program writes a place "Parish (Town)", and parishes type their
// town so: the church's own noun is found as without the town, first or,
// in Basque and English, last; a bare name stays a parish's.
TEST(NombreInstitucion, AChurchFollowedByItsTownIsNamedByItsOwnNoun)
{
    const std::pair<const char*, const char*> iglesias[] = {
        {"San Antongo parrokia (Getxo)", "la San Antongo parrokia (Getxo)"},
        {"Andra Mari parrokia  (Bermeo) ", "la Andra Mari parrokia  (Bermeo)"},
        {"Arantzazuko Santutegia (Oñati)", "el Arantzazuko Santutegia (Oñati)"},
        {"Parròquia de Sant Pere (Terrassa)", "la Parròquia de Sant Pere (Terrassa)"},
        {"Monestir de Poblet (Vimbodí i Poblet)", "el Monestir de Poblet (Vimbodí i Poblet)"},
        {"Igrexa de Santa María de Sar (Santiago de Compostela)",
         "la Igrexa de Santa María de Sar (Santiago de Compostela)"},
        {"St. Mary's Cathedral (Dublin)", "la St. Mary's Cathedral (Dublin)"},
        {"(Getxo) San Antongo parrokia", "la (Getxo) San Antongo parrokia"},
        {"Santa María de Palacio (Logroño)", "la parroquia de Santa María de Palacio (Logroño)"},
        {"Nuestra Señora de la Ermita (Jaca)", "la parroquia de Nuestra Señora de la Ermita (Jaca)"},
    };
    for (const auto& [texto, impreso] : iglesias)
        EXPECT_EQ(nombre_institucion::Iglesia(QString::fromUtf8(texto)), QString::fromUtf8(impreso)) << texto;

    EXPECT_EQ(nombre_institucion::ConArticulo(QString(), QString::fromUtf8("San Antongo parrokia (Getxo)")),
              QString::fromUtf8("la San Antongo parrokia (Getxo)"));
    EXPECT_EQ(nombre_institucion::ConArticulo(QStringLiteral("Santuario"), QString::fromUtf8("de Loiola (Azpeitia)")),
              QString::fromUtf8("el Santuario de Loiola (Azpeitia)"));
    EXPECT_EQ(nombre_institucion::Diocesis(QString::fromUtf8("Bilboko Elizbarrutia (Bizkaia)")),
              QString::fromUtf8("Bilboko Elizbarrutia (Bizkaia)"));
    EXPECT_EQ(nombre_institucion::Diocesis(QString::fromUtf8("bilboko elizbarrutia (bizkaia)")),
              QString::fromUtf8("Bilboko Elizbarrutia (Bizkaia)"));
}

// A heading prints the type and the name with a capital at its start,
// whichever of the two begins it, typed in lower case or not; all in lower
// case, with the capitals of each word. The type a name already begins with
// is left out.
TEST(NombreInstitucion, AHeadingBeginsWithACapitalHoweverItsTypeWasTyped)
{
    const struct {
        const char* tipo;
        const char* nombre;
        const char* encabezado;
    } casos[] = {
        {"ermita", "de San Roque", "Ermita de San Roque"},
        {"ermita", "de san roque", "Ermita de San Roque"},
        {"ermita", "ermita de San Roque", "Ermita de San Roque"},
        {"", "ermita de San Roque", "Ermita de San Roque"},
        {"parròquia", "de Sant Pere i Sant Pau", "Parròquia de Sant Pere i Sant Pau"},
        {"igrexa", "de Santa María de Sar", "Igrexa de Santa María de Sar"},
        {"", "Andra Mari eliza", "Andra Mari eliza"},
        {"Parroquia", "Nuestra Señora del Carmen", "Parroquia Nuestra Señora del Carmen"},
        {"Parroquia", "Parroquia de San Juan", "Parroquia de San Juan"},
        {"Cáritas", "Diocesana", "Cáritas Diocesana"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        const QString tipo = QString::fromUtf8(c.tipo);
        const QString nombre = QString::fromUtf8(c.nombre);
        const nombre_institucion::Cabecera cabecera = nombre_institucion::ParaEncabezado(tipo, nombre);
        EXPECT_EQ((cabecera.tipo + u' ' + cabecera.nombre).trimmed(), QString::fromUtf8(c.encabezado)) << c.tipo << c.nombre;
        EXPECT_EQ(nombre_institucion::Encabezado(tipo, nombre), QString::fromUtf8(c.encabezado)) << c.tipo << c.nombre;
    }
}

} // namespace
