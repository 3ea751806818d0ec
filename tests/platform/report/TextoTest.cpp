// What a text of a template prints: parts left out with their separators
// when their fields are empty, amounts and times in their Spanish forms,
// fonts that shrink to fit, and texts of any length, with or without
// blanks, set in linear work and never cut in a growing box.
#include "BaseInformesPrueba.h"

#include "platform/report/ComposicionTexto.h"
#include "platform/report/FormatoValor.h"
#include "platform/report/MetricasTexto.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using report::ModeloPaginas;

class TextoTest : public BaseInformesPrueba {
protected:
    // One line of the first page, the first row's.
    QString linea(const QString& texto, const QStringList& formulas = {})
    {
        const QString xml = Xml(QStringLiteral(R"(<formula nombre="Ciudad" valor="'---'"/>
            <formula nombre="PtsEur" valor="2"/>
            <detalle><texto x="0" y="0" ancho="170">%1</texto></detalle>)")
                                    .arg(texto),
                                QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));
        return textos(informe(xml, formulas)).value(0).join(u'|');
    }

    static report::EstiloTexto Sans(double puntos)
    {
        report::EstiloTexto e;
        e.letra = report::Letra::Sans;
        e.puntos = puntos;
        return e;
    }
};

TEST_F(TextoTest, EmptyFieldsLeaveOutTheirPartsAndSeparators)
{
    // A certificate's clauses over the combinations of empty fields: the
    // father (Nombre), the mother (Apellido), the town (Parroquia).
    const QString texto = QStringLiteral(
        "Nacido<si> en {Personas.Parroquia}</si>.<si> Son sus padres <unir con=\", \" ultimo=\" y \">"
        "<parte>{Personas.Nombre}</parte><parte>{Personas.Apellido}</parte></unir>.</si>");
    struct Caso {
        const char* padre;
        const char* madre;
        const char* lugar;
        const char* impreso;
    };
    const Caso casos[] = {
        {"Andrés", "Pilar", "Calatayud", "Nacido en Calatayud. Son sus padres Andrés y Pilar."},
        {"Andrés", "", "Calatayud", "Nacido en Calatayud. Son sus padres Andrés."},
        {"", "Pilar", "", "Nacido. Son sus padres Pilar."},
        {"", "", "", "Nacido."},
        {"---", "  ", "---", "Nacido."},
    };
    for (const Caso& c : casos) {
        con().Execute(QStringLiteral("DELETE FROM Personas"));
        persona(1, QString::fromUtf8(c.padre), QString::fromUtf8(c.madre), QString::fromUtf8(c.lugar));
        EXPECT_EQ(linea(texto), QString::fromUtf8(c.impreso)) << c.padre << "/" << c.madre << "/" << c.lugar;
    }
}

TEST_F(TextoTest, ListsJoinOnlyThePartsShownAndConditionsCanDecide)
{
    persona(1, QStringLiteral("Calle Mayor 5"), QString(), QStringLiteral("Peñíscola"), {}, {}, QStringLiteral("12"));
    const struct {
        const char* texto;
        const char* impreso;
    } casos[] = {
        // Address line: a missing postcode leaves no double blank, a missing
        // province no "()", a missing middle part no " ·  · ".
        {R"(<unir con=" · "><parte>{Personas.Nombre}</parte><parte>{Personas.Apellido}</parte>)"
         R"(<parte>{Personas.Fecha} {Personas.Parroquia}<si> ({Personas.Apellido})</si></parte></unir>)",
         "Calle Mayor 5 · Peñíscola"},
        // "---" counts as missing, in formulas too; a date formula is a value.
        {R"(<si>en {@Ciudad}, </si>a {#Fecha:fechaLarga})", "a 29 de febrero de 2024"},
        // An explicit condition decides, whatever else the part holds.
        {R"(<si cuando="{Personas.Notas}=12">número {Personas.Notas}</si><si cuando="!{Personas.Apellido}">, sin madre</si>)",
         "número 12, sin madre"},
        {R"(<si cuando="@PtsEur=2">en euros</si><si cuando="@PtsEur=0">en pesetas</si>)", "en euros"},
        // Parts without fields always show.
        {R"(<unir con=" y "><parte>uno</parte><parte>{Personas.Apellido}</parte><parte>dos</parte></unir>)",
         "uno y dos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linea(QString::fromUtf8(c.texto)), QString::fromUtf8(c.impreso)) << c.texto;
}

// Where the template's words meet a value: "a"/"de" and the article "el"
// contract, a value that ends in an abbreviation takes no second full stop;
// inside a value, and before a name's own "El", the text stays as typed.
TEST_F(TextoTest, WordsMeetingAValueAreWrittenAsSpanishIs)
{
    const struct {
        const char* valor;
        const char* texto;
        const char* impreso;
    } casos[] = {
        {"el Santuario de Guadalupe", "Rector de {Personas.Nombre}.", "Rector del Santuario de Guadalupe."},
        {"el Santuario de Guadalupe", "remita el resultado a {Personas.Nombre}.", "remita el resultado al Santuario de Guadalupe."},
        {"el Santuario de Guadalupe", "A <si>{Personas.Nombre}</si>", "Al Santuario de Guadalupe"},
        {"el Santuario de Guadalupe", R"(Se comunica<si> a <unir con=", y a "><parte>{Personas.Apellido}</parte>)"
                                      R"(<parte>{Personas.Nombre}</parte></unir></si>)",
         "Se comunica al Santuario de Guadalupe"},
        {"la Parroquia de San Juan", "Párroco de {Personas.Nombre}", "Párroco de la Parroquia de San Juan"},
        {"El Escorial", "vecino de {Personas.Nombre}", "vecino de El Escorial"},
        {"el", "a {Personas.Nombre}", "a el"},
        {"elegido de el pueblo", "desde {Personas.Nombre}", "desde elegido de el pueblo"},
        {"Rvdo. P. Joseph Obi, S.V.D.", "de manos de {Personas.Nombre}. Son sus padres",
         "de manos de Rvdo. P. Joseph Obi, S.V.D. Son sus padres"},
        {"D. Luis Pérez, Pbro.", "<si>Ministro: {Personas.Nombre}</si>.", "Ministro: D. Luis Pérez, Pbro."},
        {"Ana, etc...", "{Personas.Nombre}.", "Ana, etc..."},
        {"Ana Ruiz", "{Personas.Nombre}.", "Ana Ruiz."},
        {"S.J.", "{Personas.Nombre}...", "S.J...."},
    };
    for (const auto& c : casos) {
        con().Execute(QStringLiteral("DELETE FROM Personas"));
        persona(1, QString::fromUtf8(c.valor), QString());
        EXPECT_EQ(linea(QString::fromUtf8(c.texto)), QString::fromUtf8(c.impreso)) << c.texto;
    }
}

TEST_F(TextoTest, SectionsTakeTheSystemsMarkOfAMissingValueAsEmptyAndAnyOfTheirAlternatives)
{
    persona(1, QStringLiteral("---"), QStringLiteral("Peña"));
    const QString xml = Xml(QStringLiteral(R"(<detalle>
          <seccion si="{Personas.Nombre}"><texto x="0" y="0" ancho="170">nombre {Personas.Nombre}</texto></seccion>
          <seccion si="{Personas.Apellido}"><texto x="0" y="0" ancho="170">apellido {Personas.Apellido}</texto></seccion>
          <seccion si="{Personas.Nombre}|{Personas.Parroquia}"><texto x="0" y="0" ancho="170">ninguno</texto></seccion>
          <seccion si="{Personas.Nombre}|!{Personas.Parroquia}"><texto x="0" y="0" ancho="170">alguno</texto></seccion>
        </detalle>)"));
    EXPECT_EQ(textos(informe(xml)).value(0), (QStringList{QStringLiteral("apellido Peña"), QStringLiteral("alguno")}));
}

TEST_F(TextoTest, AmountsAndTimesPrintInTheirSpanishForms)
{
    persona(1, QStringLiteral("0930"), QStringLiteral("945"), QStringLiteral("2400"), QStringLiteral("12:00"),
            1234.565);
    const QString texto = QStringLiteral(
        "{Personas.Importe:importe} | {Personas.Importe:importe@PtsEur} | {Personas.Nombre:hora} | "
        "{Personas.Apellido:hora} | {Personas.Parroquia:hora} | {Personas.Fecha:hora}");
    EXPECT_EQ(linea(texto, {QStringLiteral("PtsEur=2")}),
              QStringLiteral("1.234,57\u00a0€ | 1.234,57\u00a0€ | 09:30 | 09:45 | 24:00 | 12:00"));
    EXPECT_TRUE(linea(texto, {QStringLiteral("PtsEur=0")}).startsWith(QStringLiteral("1.234,57\u00a0€ | 1.235\u00a0pts")));
}

// The formats a print keeps by value give what formatting each value gives:
// the same text or number under several formats and decimals, kinds whose
// values read alike (the text "1", the number 1, 1.0; 0.0 and -0.0), values
// not kept (yes/no, currency), each asked again after the others, and again
// once more values than are kept have come between.
TEST(FormatosRecordadosTest, GiveWhatFormattingEachValueGives)
{
    using report::Formato;
    const QList<db::Value> valores = {QStringLiteral("20070305"), QStringLiteral("1234.5"), QStringLiteral("0930"),
                                      QStringLiteral("1"),        1,                         1.0,
                                      1234.565,                   0.0,                       -0.0,
                                      true,                       vb::Currency::fromDouble(2.5), db::Value(),
                                      QStringLiteral("ES6320852144401234567890")};
    const Formato::Tipo tipos[] = {Formato::Tipo::Fecha,   Formato::Tipo::FechaLarga, Formato::Tipo::Hora,
                                   Formato::Tipo::Importe, Formato::Tipo::Numero,     Formato::Tipo::Cuenta,
                                   Formato::Tipo::TalCual};
    report::FormatosRecordados recordados;
    const auto repasar = [&] {
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (const Formato::Tipo tipo : tipos)
                for (const int decimales : {0, 2})
                    for (const db::Value& v : valores) {
                        SCOPED_TRACE(v.toString().toStdString() + " " + std::to_string(int(tipo)) + " "
                                     + std::to_string(decimales));
                        EXPECT_EQ(recordados.Formatear(v, tipo, decimales), report::FormatearValor(v, tipo, decimales));
                    }
    };
    repasar();
    for (int i = 0; i <= report::FormatosRecordados::kMaximo; ++i)
        recordados.Formatear(double(i) + 0.5, Formato::Tipo::Importe, 2);
    repasar();
}

// A time after "a" takes its article: singular for one o'clock alone.
TEST_F(TextoTest, ATimeTakesTheArticleItsHourCallsFor)
{
    persona(1, QStringLiteral("01:30"), QStringLiteral("1330"), QStringLiteral("0:15"), QStringLiteral("25:70"), 0);
    EXPECT_EQ(linea(QStringLiteral("a {Personas.Nombre:horaConArticulo} | a {Personas.Apellido:horaConArticulo} | "
                                   "a {Personas.Parroquia:horaConArticulo} | {Personas.Fecha:horaConArticulo}")),
              QStringLiteral("a la 01:30 | a las 13:30 | a las 00:15 | 25:70"));
}

TEST_F(TextoTest, ABookIsNamedByItsOwnNounOrAsALibro)
{
    persona(1, QStringLiteral("12"), QStringLiteral("Tomo XII"), QStringLiteral("Libro 3"));
    EXPECT_EQ(linea(QStringLiteral("{Personas.Nombre:libro} | {Personas.Apellido:libro} | {Personas.Parroquia:libro}")),
              QStringLiteral("libro 12 | Tomo XII | libro 3"));
}

TEST_F(TextoTest, AFontShrinksToItsFloorBeforeItWrapsOrIsCut)
{
    report::MetricasTexto& m = report::MetricasTexto::Compartidas();
    const QString nombre = QStringLiteral("María de los Ángeles Fernández-Villaverde y Sánchez de la Peña");
    const double alto = m.altoLinea(Sans(10));
    const double ancho = m.ancho(Sans(10), nombre) * 0.8; // fits at 8 points, not at 10

    const report::TextoCompuesto encogido =
        report::ComponerTexto(nombre, Sans(10), report::Alineacion::Izquierda, ancho, alto, false, 7, m);
    ASSERT_EQ(encogido.lineas.size(), 1u);
    EXPECT_EQ(encogido.lineas[0].texto, nombre);
    EXPECT_LT(encogido.estilo.puntos, 10);
    EXPECT_GE(encogido.estilo.puntos, 7);
    EXPECT_LE(encogido.lineas[0].ancho, ancho + 1e-6);

    // Not even the floor fits: a fixed box is cut there, a growing one
    // wraps at its own size; no word is lost from a growing one.
    const double estrecho = ancho / 2;
    const report::TextoCompuesto cortado =
        report::ComponerTexto(nombre, Sans(10), report::Alineacion::Izquierda, estrecho, alto, false, 7, m);
    ASSERT_EQ(cortado.lineas.size(), 1u);
    EXPECT_EQ(cortado.estilo.puntos, 7);
    EXPECT_TRUE(cortado.lineas[0].texto.endsWith(QStringLiteral("…")));
    const report::TextoCompuesto crecido =
        report::ComponerTexto(nombre, Sans(10), report::Alineacion::Izquierda, estrecho, alto, true, 7, m);
    EXPECT_EQ(crecido.estilo.puntos, 10);
    QStringList palabras;
    for (const report::TextoPagina& l : crecido.lineas)
        palabras << l.texto;
    EXPECT_EQ(palabras.join(u' '), nombre);
}

// Texts side by side in a row are columns: a name a little too wide for its
// column wraps at the column's size instead of printing smaller than the
// names above and below it, and the row grows, pushing the next one down.
// A heading alone on its line still shrinks onto one line.
TEST_F(TextoTest, ACellOfARowWrapsAtItsColumnsSizeWhileAHeadingAloneShrinks)
{
    report::MetricasTexto& m = report::MetricasTexto::Compartidas();
    const QString corto = QStringLiteral("Ruiz Sanz, Ana");
    const QString largo = QStringLiteral("Fernández-Villaverde Sánchez de la Peña, María de los Ángeles");
    const double ancho = std::ceil(m.ancho(Sans(9), largo) * 0.95); // fits at 8.5 points, not at 9
    for (const auto& [orden, nombre] : {std::pair{1, corto}, std::pair{2, largo}, std::pair{3, corto}})
        persona(orden, {}, QStringLiteral("Cabecera"), {}, {}, {}, nombre);
    const QString xml = Xml(QStringLiteral(R"(
        <cabeceraInforme><texto x="0" y="0" ancho="%1" letra="sans" puntos="9" puntosMinimos="6.5">%2</texto>
        </cabeceraInforme>
        <detalle alto="5">
          <texto x="0" y="0" ancho="%1" letra="sans" puntos="9" puntosMinimos="6.5">{Personas.Notas}</texto>
          <texto x="%3" y="0" ancho="20" letra="sans" puntos="9" puntosMinimos="6.5">{Personas.Apellido}</texto>
        </detalle>)")
                                .arg(ancho)
                                .arg(largo)
                                .arg(ancho + 2),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));
    const report::ModeloPaginas modelo = informe(xml);
    ASSERT_EQ(modelo.paginas.size(), 1u);
    std::vector<report::TextoPagina> nombres;
    std::vector<report::TextoPagina> cabeceras;
    for (const report::TextoPagina& t : modelo.paginas[0].textos)
        (t.texto == QStringLiteral("Cabecera") ? cabeceras : nombres).push_back(t);

    ASSERT_EQ(nombres.size(), 5u); // the heading, then 1 + 2 + 1 lines
    EXPECT_EQ(nombres[0].texto, largo);
    EXPECT_LT(nombres[0].estilo.puntos, 9);
    EXPECT_GE(nombres[0].estilo.puntos, report::kPuntosLegibles);
    QStringList segundo;
    for (std::size_t i = 1; i < nombres.size(); ++i) {
        EXPECT_EQ(nombres[i].estilo.puntos, 9) << nombres[i].texto.toStdString();
        EXPECT_LE(nombres[i].ancho, ancho + 1e-6);
        if (i == 2 || i == 3)
            segundo << nombres[i].texto;
    }
    EXPECT_EQ(segundo.join(u' '), largo);
    ASSERT_EQ(cabeceras.size(), 3u);
    for (const report::TextoPagina& t : cabeceras)
        EXPECT_EQ(t.estilo.puntos, 9);
    // The third row starts below the second row's last line.
    EXPECT_GT(cabeceras[2].origen.y(), nombres[3].origen.y() + 0.5 * nombres[3].alto);
}

TEST_F(TextoTest, AWordWithoutBlanksOfAnyLengthWrapsWholeOrIsCutAtOnce)
{
    report::MetricasTexto& m = report::MetricasTexto::Compartidas();
    QString largo;
    for (int i = 0; largo.size() < 100000; ++i)
        largo += QStringLiteral("ÁÑÇ%1wi").arg(i % 10);
    const double ancho = 60;
    const double alto = m.altoLinea(Sans(10));

    // Growing: every letter kept, in order, every line within the box and
    // no line that could have taken one more letter.
    const report::TextoCompuesto crecido =
        report::ComponerTexto(largo, Sans(10), report::Alineacion::Justificado, ancho, alto, true, 0, m);
    QString leido;
    for (const report::TextoPagina& l : crecido.lineas) {
        EXPECT_LE(l.ancho, ancho + 1e-6);
        leido += l.texto;
    }
    EXPECT_EQ(leido, largo);
    const report::TextoPagina& primera = crecido.lineas.front();
    EXPECT_GT(m.ancho(Sans(10), largo.left(primera.texto.size() + 1)), ancho);

    // Fixed: one line, cut with "…", within the box.
    const report::TextoCompuesto cortado =
        report::ComponerTexto(largo, Sans(10), report::Alineacion::Izquierda, ancho, alto, false, 0, m);
    ASSERT_EQ(cortado.lineas.size(), 1u);
    EXPECT_TRUE(cortado.lineas[0].texto.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(largo.startsWith(cortado.lineas[0].texto.chopped(1)));
    EXPECT_LE(cortado.lineas[0].ancho, ancho + 1e-6);
}

// A justified paragraph whose line to write on does not fit at the end of
// a line: that line ends with underscores to the box's edge instead of
// spreading its words, and the whole line to write on starts the next; a
// left-aligned text and a line with too little room left are set as before.
TEST_F(TextoTest, ALineToWriteOnThatDoesNotFitFillsTheJustifiedLineBeforeIt)
{
    report::MetricasTexto& m = report::MetricasTexto::Compartidas();
    const QString raya(22, u'_');
    const QString texto = QStringLiteral("Lucía Íñiguez Muñoz recibió el santo bautismo el día ") + raya +
                          QStringLiteral(" de manos de D. Tomás Ruiz. Son sus padres Andrés y Pilar.");
    const double ancho = m.ancho(Sans(10), texto.left(texto.indexOf(raya) + 6));
    const double alto = m.altoLinea(Sans(10));
    const report::TextoCompuesto justificado =
        report::ComponerTexto(texto, Sans(10), report::Alineacion::Justificado, ancho, alto, true, 0, m);
    ASSERT_GE(justificado.lineas.size(), 2u);
    const report::TextoPagina& primera = justificado.lineas[0];
    EXPECT_TRUE(primera.texto.startsWith(QStringLiteral("Lucía Íñiguez Muñoz recibió el santo bautismo el día ___")))
        << primera.texto.toStdString();
    EXPECT_TRUE(primera.texto.endsWith(u'_'));
    // Its blanks grow by less than an underscore shared among them.
    EXPECT_LT(primera.espaciado * 8, m.anchoCaracter(Sans(10), u'_'));
    EXPECT_TRUE(justificado.lineas[1].texto.startsWith(raya + QStringLiteral(" de manos")))
        << justificado.lineas[1].texto.toStdString();

    const report::TextoCompuesto izquierda =
        report::ComponerTexto(texto, Sans(10), report::Alineacion::Izquierda, ancho, alto, true, 0, m);
    EXPECT_EQ(izquierda.lineas[0].texto, QStringLiteral("Lucía Íñiguez Muñoz recibió el santo bautismo el día"));

    // Room for two underscores only: the line is spread, as any other.
    const double justo = m.ancho(Sans(10), texto.left(texto.indexOf(raya) + 1)) + m.anchoCaracter(Sans(10), u'_');
    const report::TextoCompuesto estrecho =
        report::ComponerTexto(texto, Sans(10), report::Alineacion::Justificado, justo, alto, true, 0, m);
    EXPECT_EQ(estrecho.lineas[0].texto, QStringLiteral("Lucía Íñiguez Muñoz recibió el santo bautismo el día"));
}

TEST_F(TextoTest, AHundredThousandLettersWithoutABlankPrintOnAsManyPagesAsTheyNeed)
{
    QString largo;
    for (int i = 0; largo.size() < 100000; ++i)
        largo += QStringLiteral("%1").arg(i % 10);
    persona(1, QStringLiteral("Uno"), QStringLiteral("X"), {}, {}, {}, largo);
    const QString xml = Xml(QStringLiteral(R"(
        <piePagina><texto x="0" y="0" ancho="170">Página {#Pagina} de {#Paginas}</texto></piePagina>
        <detalle>
          <texto x="0" y="0" ancho="170" negrita="si">Notas marginales:</texto>
          <texto x="10" y="6" ancho="160" alineacion="justificado">{Personas.Notas}</texto>
          <texto x="0" y="12" ancho="170">Fin</texto>
        </detalle>)"));
    const ModeloPaginas modelo = informe(xml);
    ASSERT_GT(modelo.paginas.size(), 10u);
    QString leido;
    for (const report::Pagina& p : modelo.paginas) {
        for (const QString& t : p.Textos()) {
            if (!t.startsWith(QStringLiteral("Página")) && t != QLatin1String("Fin") && !t.startsWith(u'N'))
                leido += t;
        }
    }
    EXPECT_EQ(leido, largo);
    EXPECT_EQ(modelo.paginas.back().Textos().value(modelo.paginas.back().Textos().size() - 2), QStringLiteral("Fin"));
}

TEST_F(TextoTest, ContentElementsOutOfPlaceAreRefusedWithTheirLine)
{
    const char* malos[] = {
        R"(<unir con=", ">texto suelto<parte>{Personas.Nombre}</parte></unir>)",
        R"(<unir con=", "><si>{Personas.Nombre}</si></unir>)",
        R"(<parte>{Personas.Nombre}</parte>)",
        R"(<unir>{Personas.Nombre}</unir>)",
        R"(<si cuando="Personas.Nombre">x</si>)",
        R"(<b>negrita</b>)",
    };
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    for (const char* malo : malos) {
        try {
            linea(QString::fromUtf8(malo));
            ADD_FAILURE() << malo;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 20504) << malo;
            EXPECT_TRUE(e.description().contains(QStringLiteral("(línea 7,"))) << e.description().toStdString();
        }
    }
}

} // namespace
