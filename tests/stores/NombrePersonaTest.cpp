#include "BaseParroquia.h"

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "stores/NombrePersona.h"

#include <tuple>
#include <utility>

namespace {

using NombrePersonaTest = BaseParroquia;

struct Caso {
    const char* nombre;
    const char* primero;  // nullptr: Null
    const char* segundo;
    int tipo;             // codTipoPersonaModelo182; 0: Null
    const char* porApellidos;
    const char* natural;
};

// The rule as the program writes it and as the database computes it for
// lists: both give the same text for every row.
constexpr Caso kCasos[] = {
    {"Begoña", "Núñez", "Ibáñez", 1, "Núñez Ibáñez, Begoña", "Begoña Núñez Ibáñez"},
    {"Lucía", "Ordóñez", "", 1, "Ordóñez, Lucía", "Lucía Ordóñez"},
    {"Lucía", "Ordóñez", nullptr, 0, "Ordóñez, Lucía", "Lucía Ordóñez"},
    {"", "Gil", "Rey", 1, "Gil Rey", "Gil Rey"},
    {" Ana ", " Gil ", " Rey ", 1, "Gil Rey, Ana", "Ana Gil Rey"},
    // A company once typed with a makeshift surname, and one without.
    {"Construcciones Ejemplo S.L.", "(empresa)", "", 2, "Construcciones Ejemplo S.L.", "Construcciones Ejemplo S.L."},
    {"Construcciones Ejemplo S.L.", nullptr, nullptr, 2, "Construcciones Ejemplo S.L.",
     "Construcciones Ejemplo S.L."},
    {"Comunidad de bienes Ríos", "", "", 3, "Comunidad de bienes Ríos", "Comunidad de bienes Ríos"},
    // A name longer than its column goes on in the surname columns, whole
    // in every form; a name that fits is never continued by them.
    {"Hermandad de Nuestra Senora de las", "Nieves", nullptr, 2, "Hermandad de Nuestra Senora de las Nieves",
     "Hermandad de Nuestra Senora de las Nieves"},
    {"Hermandad Sacramental de Nuestra Senora", "de la Esperanza y del Santisimo Cristo", "de la Salud", 3,
     "Hermandad Sacramental de Nuestra Senora de la Esperanza y del Santisimo Cristo de la Salud",
     "Hermandad Sacramental de Nuestra Senora de la Esperanza y del Santisimo Cristo de la Salud"},
    {"Hermandad de Nuestra Senora", "(entidad)", "", 2, "Hermandad de Nuestra Senora", "Hermandad de Nuestra Senora"},
    // An entity without a name still shows what it has.
    {"", "Talleres", "Unidos", 2, "Talleres Unidos", "Talleres Unidos"},
    {"   ", "Comunidad", " de Vecinos", 3, "Comunidad de Vecinos", "Comunidad de Vecinos"},
    {nullptr, "Talleres", nullptr, 2, "Talleres", "Talleres"},
    // Only blanks are trimmed; a width counts letters, not bytes (the name,
    // a blank and "Ávila" are 38 letters, 42 bytes).
    {"\tAna", "Gil", nullptr, 1, "Gil, \tAna", "\tAna Gil"},
    {"Cofradía Católica de Santa María", "Ávila", "", 2, "Cofradía Católica de Santa María",
     "Cofradía Católica de Santa María"},
    {"Cofradía Católica de Santa María la", "Ávila", "", 2, "Cofradía Católica de Santa María la Ávila",
     "Cofradía Católica de Santa María la Ávila"},
};

db::Value Texto(const char* t)
{
    return t ? db::Value(QString::fromUtf8(t)) : db::Value();
}

TEST_F(NombrePersonaTest, ThePersonsNameIsTheSameInTheProgramAndInTheDatabase)
{
    int id = 0;
    for (const Caso& c : kCasos) {
        ++id;
        con.Exec(QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                "codTipoPersonaModelo182) VALUES (?, ?, ?, ?, ?)"),
                 {id, Texto(c.nombre), Texto(c.primero), Texto(c.segundo), c.tipo ? db::Value(c.tipo) : db::Value()});
        SCOPED_TRACE(c.porApellidos);
        const nombre_persona::Partes partes{QString::fromUtf8(c.nombre), QString::fromUtf8(c.primero),
                                            QString::fromUtf8(c.segundo),
                                            nombre_persona::EsEntidad(c.tipo ? db::Value(c.tipo) : db::Value())};
        EXPECT_EQ(nombre_persona::PorApellidos(partes), QString::fromUtf8(c.porApellidos));
        EXPECT_EQ(nombre_persona::Natural(partes), QString::fromUtf8(c.natural));
        const QString padron = QStringLiteral("Padron");
        const db::RowBlock sql = con.QueryRows(
            QStringLiteral("SELECT %1, %2, %3, %4, Nombre, PrimerApellido, SegundoApellido, codTipoPersonaModelo182 "
                           "FROM Padron WHERE IDPadron = ?")
                .arg(nombre_persona::PorApellidosSql(padron, true), nombre_persona::NombreSql(padron),
                     nombre_persona::ApellidoSql(padron, QStringLiteral("PrimerApellido")),
                     nombre_persona::ApellidoSql(padron, QStringLiteral("SegundoApellido"))),
            {id});
        EXPECT_EQ(sql(0, 0).toString(), QString::fromUtf8(c.porApellidos));
        // The columns the statement's name is made of, as the reports read
        // them, are those worked out from the stored ones.
        const nombre_persona::Partes leidas = nombre_persona::ComoLasLeeSql(
            {sql(4, 0).toString(), sql(5, 0).toString(), sql(6, 0).toString(), nombre_persona::EsEntidad(sql(7, 0))});
        EXPECT_EQ(std::tie(leidas.nombre, leidas.primerApellido, leidas.segundoApellido),
                  std::make_tuple(sql(1, 0).toString(), sql(2, 0).toString(), sql(3, 0).toString()));
        EXPECT_FALSE(leidas.entidad);
    }
}

// An entity's name split over the three columns at blanks, each part as
// long as its column allows, read back whole; what none holds is cut.
TEST(NombreEntidad, SeDivideEnLasTresColumnasYSeLeeEntero)
{
    const struct {
        const char* nombre;
        const char* partes;
        bool cortado;
        const char* leido;
    } casos[] = {
        {"Parroquia San Juan", "Parroquia San Juan||", false, "Parroquia San Juan"},
        {"  Hermandad  de Nuestra Senora de las Nieves ", "Hermandad de Nuestra Senora de las|Nieves|", false,
         "Hermandad de Nuestra Senora de las Nieves"},
        {"Hermandad de Nuestra Senora de los Reyes", "Hermandad de Nuestra Senora de los Reyes||", false,
         "Hermandad de Nuestra Senora de los Reyes"},
        // A word longer than the column is cut there, and read back with a
        // blank where it was cut.
        {"Asociacion-de-Vecinos-Nuestra-Senora-del-Carmen", "Asociacion-de-Vecinos-Nuestra-Senora-del|-Carmen|", false,
         "Asociacion-de-Vecinos-Nuestra-Senora-del -Carmen"},
        {"Real e Ilustre Cofradia de Nazarenos del Santisimo Cristo de la Buena Muerte y Maria Santisima de las "
         "Angustias y San Juan",
         "Real e Ilustre Cofradia de Nazarenos del|Santisimo Cristo de la Buena Muerte y|Maria Santisima de las "
         "Angustias y San",
         true,
         "Real e Ilustre Cofradia de Nazarenos del Santisimo Cristo de la Buena Muerte y Maria Santisima de las "
         "Angustias y San"},
    };
    for (const auto& c : casos) {
        const nombre_persona::NombreDividido d = nombre_persona::DividirEntidad(QString::fromLatin1(c.nombre));
        EXPECT_EQ(QStringList({d.partes.nombre, d.partes.primerApellido, d.partes.segundoApellido}).join(u'|'),
                  QString::fromLatin1(c.partes));
        EXPECT_EQ(d.cortado, c.cortado) << c.nombre;
        EXPECT_TRUE(d.partes.entidad);
        EXPECT_EQ(nombre_persona::NombreEntidad(d.partes), QString::fromLatin1(c.leido));
    }
}

// Other tables of persons have no kind: their surnames always count.
TEST_F(NombrePersonaTest, APresenterIsNamedBySurnamesWithoutAKind)
{
    exec({"INSERT INTO Presentador (Nombre, PrimerApellido, SegundoApellido) VALUES ('Luis', 'Sanz', NULL)",
          "INSERT INTO Presentador (Nombre, PrimerApellido) VALUES ('Caja Rural', '')"});
    const QString consulta = QStringLiteral("SELECT %1 FROM Presentador AS P ORDER BY P.IDPresentador")
                                 .arg(nombre_persona::PorApellidosSql(QStringLiteral("P"), false));
    EXPECT_EQ(column(consulta), (QStringList{QStringLiteral("Sanz, Luis"), QStringLiteral("Caja Rural")}));
}

// The forms of address before a name tell a woman or a man: any feminine
// one among the leading titles, compound or abbreviated in any way; a bare
// name, or a Spanish title that comes after the name, tells nothing.
TEST(SexoPorTratamiento, AnyFeminineFormAmongTheLeadingTitlesMakesAWoman)
{
    using nombre_persona::Sexo;
    const std::pair<const char*, Sexo> casos[] = {
        {"Dña. Carmen López", Sexo::Mujer},
        {"Dª. Carmen López", Sexo::Mujer},
        {"Dª Carmen López", Sexo::Mujer},
        {"D.ª Carmen López", Sexo::Mujer},
        {"Doña Carmen", Sexo::Mujer},
        {"DÑA. CARMEN LÓPEZ", Sexo::Mujer},
        {"Sra. Vidal", Sexo::Mujer},
        {"Excma. Sra. Dña. Cayetana Fitz-James Stuart", Sexo::Mujer},
        {"Ilma. Sra. Dña. Rosa Vidal Lapuente", Sexo::Mujer},
        {"Sor Lucía de Fátima", Sexo::Mujer},
        {"Madre Maravillas de Jesús", Sexo::Mujer},
        {"Hna. Begoña Iturriaga", Sexo::Mujer},
        {"M. Rvda. Madre Abadesa", Sexo::Mujer},
        {"  Rvda.  Sra.  Teresa Gil ", Sexo::Mujer},
        {"D. José Pérez", Sexo::Hombre},
        {"Excmo. y Rvdmo. Sr. D. Carlos Osoro", Sexo::Hombre},
        {"Fr. Ángel Pérez, O.P.", Sexo::Hombre},
        {"Rvdo. P. Joseph Obi, S.V.D.", Sexo::Hombre},
        {"Mons. Carlos Escribano", Sexo::Hombre},
        {"Carmen López", Sexo::NoConsta},
        {"Íñigo Ruiz de Gauna", Sexo::NoConsta},
        {"Mª Dolores Sanz", Sexo::NoConsta},
        {"Dolores Sanz, Sra. de Gil", Sexo::NoConsta},
        {"Dámaso Alonso", Sexo::NoConsta},
        {"", Sexo::NoConsta},
    };
    for (const auto& [nombre, sexo] : casos)
        EXPECT_EQ(nombre_persona::SexoPorTratamiento(QString::fromUtf8(nombre)), sexo) << nombre;
}

// The titles of Catalan and Valencian, Galician and Basque say it as the
// Spanish ones do; the Basque one after the name too. A lone "M." is a
// nun's "Madre" or a "María" or a "Miguel": it tells nothing, nor does a
// name that happens to begin like a title ("Enric", "Nadal", "Amaia").
TEST(SexoPorTratamiento, TheTitlesOfEveryLanguageOfSpainTellAsTheSpanishOnesDo)
{
    using nombre_persona::Sexo;
    const std::pair<const char*, Sexo> casos[] = {
        // Catalan and Valencian.
        {"Mare Montserrat Casals", Sexo::Mujer},
        {"Germana Teresa Puig", Sexo::Mujer},
        {"Sra. Núria Vidal i Ferrer", Sexo::Mujer},
        {"Senyora Roser Pujol", Sexo::Mujer},
        {"Na Maria Antònia Salvà", Sexo::Mujer},
        {"Rda. Mare Carme Vila", Sexo::Mujer},
        {"Mn. Jordi Bertomeu", Sexo::Hombre},
        {"Mossèn Cinto Verdaguer", Sexo::Hombre},
        {"Pare Josep Maria Soler", Sexo::Hombre},
        {"Germà Pere Serra", Sexo::Hombre},
        {"Sr. Vicent Andrés Estellés", Sexo::Hombre},
        {"En Joan Alcover", Sexo::Hombre},
        {"Enric Puig", Sexo::NoConsta},
        {"Nadal Ferrer", Sexo::NoConsta},
        // Galician.
        {"Dona Rosalía de Castro", Sexo::Mujer},
        {"Nai Xosefa Rial", Sexo::Mujer},
        {"Irmá Uxía Lema", Sexo::Mujer},
        {"Irmán Xosé Vázquez", Sexo::Hombre},
        {"Frei Martiño Sarmiento", Sexo::Hombre},
        {"Pai Manuel Castro", Sexo::Hombre},
        {"Uxía Lema Rial", Sexo::NoConsta},
        // Basque.
        {"And. Miren Agirre", Sexo::Mujer},
        {"Andrea Miren Etxeberria", Sexo::Mujer},
        {"Miren Agirre andrea", Sexo::Mujer},
        {"Ama Bakarne Goikoetxea", Sexo::Mujer},
        {"Jn. Koldo Mitxelena", Sexo::Hombre},
        {"Koldo Mitxelena jauna", Sexo::Hombre},
        {"Aita Iñaki Beristain", Sexo::Hombre},
        {"Amaia Lasa Urkiola", Sexo::NoConsta},
        // Spanish, and the "M." of a nun's name.
        {"Hermana Lucía Gil", Sexo::Mujer},
        {"M. Rvda. Teresa Gil", Sexo::Mujer},
        {"M. Carmen Sallés", Sexo::NoConsta},
        {"M. Ángel Ruiz", Sexo::NoConsta},
        {"Carmen López García", Sexo::NoConsta},
    };
    for (const auto& [nombre, sexo] : casos)
        EXPECT_EQ(nombre_persona::SexoPorTratamiento(QString::fromUtf8(nombre)), sexo) << nombre;
}

} // namespace

#include "stores/IdentidadPersona.h"

namespace {

// Two names are one person's when they read alike: accents, case,
// punctuation and "Apellidos, Nombre" aside; the order of the words counts,
// so "José María" and "María José" are two persons.
TEST(IdentidadPersona, NamesCompareInTheOrderOfTheirWords)
{
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"José María Núñez Peña", "JOSE MARIA NUÑEZ PEÑA", true},
        {"Núñez García, José", "José Nuñez García", true},
        {"Gil  Rey,José-María", "José María Gil Rey", true},
        {"José María Gil Rey", "María José Gil Rey", false},
        {"Ana Gil Rey", "Ana Rey Gil", false},
        {"", "", false},
    };
    for (const auto& [a, b, mismo] : casos)
        EXPECT_EQ(identidad_persona::MismoNombre(QString::fromUtf8(a), QString::fromUtf8(b)), mismo) << a << " / " << b;
}

// Every document reads the sponsor boxes alike: two persons are
// "Padrinos" whichever box holds them (old and imported books keep both in
// one box, joined in any of Spain's languages), one person is named by the
// title, a bare name by its box; a "y" or "i" inside a name (surnames,
// titles joined) parts nobody.
TEST(Padrinos, TwoPersonsInAnyBoxAreSponsorsAndOneIsNamedByTheTitleElseByTheBox)
{
    struct Caso {
        const char* padrino;
        const char* madrina;
        const char* nombres;
        const char* titulo;
    };
    const Caso casos[] = {
        {"D. Manuel Rey Vilar y Dña. Rosa Castro Pena", "", "D. Manuel Rey Vilar y Dña. Rosa Castro Pena",
         "Padrinos"},
        {"", "D. Manuel Rey Vilar y Dña. Rosa Castro Pena", "D. Manuel Rey Vilar y Dña. Rosa Castro Pena",
         "Padrinos"},
        {"Mn. Jordi Puig i Sra. Anna Vila", "---", "Mn. Jordi Puig y Sra. Anna Vila", "Padrinos"},
        {"D. Xosé Rial e Dona Uxía Lema", "", "D. Xosé Rial y Dona Uxía Lema", "Padrinos"},
        {"Koldo Mitxelena jauna eta Miren Agirre andrea", "", "Koldo Mitxelena jauna y Miren Agirre andrea",
         "Padrinos"},
        {"D. JUAN GIL Y DÑA. ANA RUIZ", "", "D. JUAN GIL y DÑA. ANA RUIZ", "Padrinos"},
        {"D. Juan Gil, Dña. Ana Ruiz", "Dña. Eva Sanz", "D. Juan Gil, Dña. Ana Ruiz y Dña. Eva Sanz", "Padrinos"},
        {"D. Juan Gil / Dña. Ana Ruiz", "", "D. Juan Gil y Dña. Ana Ruiz", "Padrinos"},
        {"Jorge Lahoz", "Ana Sanz", "Jorge Lahoz y Ana Sanz", "Padrinos"},
        {"D. Pedro Bueno", "D. Luis Bueno", "D. Pedro Bueno y D. Luis Bueno", "Padrinos"},
        // One person: the title says which, whatever the box.
        {"Dna. Rosa Castro Pena", "", "Dna. Rosa Castro Pena", "Madrina"},
        {"  Sra. Carme Otero  ", "---", "Sra. Carme Otero", "Madrina"},
        {"", "Dña. Ana Sanz", "Dña. Ana Sanz", "Madrina"},
        {"", "D. Pedro Bueno", "D. Pedro Bueno", "Padrino"},
        {"Miren Agirre andrea", "", "Miren Agirre andrea", "Madrina"},
        // A bare name, the box.
        {"Carme Otero", "", "Carme Otero", "Padrino"},
        {"", "Jorge Lahoz", "Jorge Lahoz", "Madrina"},
        // One person whose name holds a separator.
        {"D. José Ortega y Gasset", "", "D. José Ortega y Gasset", "Padrino"},
        {"Sra. Núria Vidal i Ferrer", "", "Sra. Núria Vidal i Ferrer", "Madrina"},
        {"Excmo. y Rvdmo. Sr. D. Carlos Osoro", "", "Excmo. y Rvdmo. Sr. D. Carlos Osoro", "Padrino"},
        {"Fr. Ángel Pérez, O.P.", "", "Fr. Ángel Pérez, O.P.", "Padrino"},
        {"D. José Pérez, padre", "", "D. José Pérez, padre", "Padrino"},
        {"D. Manuel Rey y Rosa Castro", "", "D. Manuel Rey y Rosa Castro", "Padrino"},
        // Nobody.
        {"", "", "", ""},
        {"---", " --- ", "", ""},
    };
    for (const Caso& c : casos) {
        const nombre_persona::Padrinos p =
            nombre_persona::LeerPadrinos(QString::fromUtf8(c.padrino), QString::fromUtf8(c.madrina));
        EXPECT_EQ(p.nombres, QString::fromUtf8(c.nombres)) << c.padrino << " | " << c.madrina;
        EXPECT_EQ(p.titulo, QString::fromUtf8(c.titulo)) << c.padrino << " | " << c.madrina;
    }

    // A confirmation's one box: a bare name is true of either.
    const std::pair<const char*, const char*> confirmacion[] = {
        {"Carmen López García", "Padrino o madrina"},
        {"Nai Xosefa Rial", "Madrina"},
        {"Mn. Jordi Bertomeu", "Padrino"},
        {"D. Manuel Rey Vilar y Dña. Rosa Castro Pena", "Padrinos"},
        {"", ""},
    };
    for (const auto& [padrino, titulo] : confirmacion)
        EXPECT_EQ(nombre_persona::LeerPadrino(QString::fromUtf8(padrino)).titulo, QString::fromUtf8(titulo)) << padrino;
}

} // namespace
