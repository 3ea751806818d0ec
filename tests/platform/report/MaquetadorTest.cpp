// The page model of a print: what each kind of template lays out, checked on
// the positioned texts of the pages.
#include "BaseInformesPrueba.h"

#include "platform/report/DocumentoInforme.h"
#include "platform/report/Evaluador.h"
#include "platform/report/MetricasTexto.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using report::ModeloPaginas;

class MaquetadorTest : public BaseInformesPrueba {
protected:
    // Measures of the templates' text: DejaVu Sans, 10 points.
    static report::EstiloTexto estilo()
    {
        report::EstiloTexto e;
        e.letra = report::Letra::Sans;
        e.puntos = 10;
        return e;
    }
    static double ascenso() { return report::MetricasTexto::Compartidas().ascenso(estilo()); }
    static double altoLinea() { return report::MetricasTexto::Compartidas().altoLinea(estilo()); }
};

const QString kLinea = QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="170">%1</texto></detalle>)");

TEST_F(MaquetadorTest, FieldsAndFormulasAreResolvedWithAccentsAndQuotes)
{
    persona(1, QStringLiteral("Begoña"), QStringLiteral("Núñez"), {}, {}, {}, {}, QStringLiteral("1998"));
    const QString xml = Xml(QStringLiteral(R"(<formula nombre="Título del acto" valor="'Bautizo'"/>
        <formula nombre="EXT - Novia - Cursillo Premat." valor="'---'"/>)")
                            + kLinea.arg(QStringLiteral("{Personas.Nombre} {Personas.Apellido} ({Personas.AÑO}): "
                                                        "{@Título del acto} / {@EXT - Novia - Cursillo Premat.}")));

    EXPECT_EQ(textos(informe(xml)).value(0),
              QStringList{QStringLiteral("Begoña Núñez (1998): Bautizo / ---")});
    // A later entry wins, an undeclared name is passed over, a quote inside
    // a quoted value is written twice.
    const QStringList formulas{QStringLiteral("Título del acto=\"Primera\""),
                               QStringLiteral("Desconocida=5"),
                               QStringLiteral(" Título del acto = \"Bautizo de \"\"Ñico\"\"\""),
                               QStringLiteral("EXT - Novia - Cursillo Premat.= \"Sí, en Peñíscola\"")};
    EXPECT_EQ(textos(informe(xml, formulas)).value(0),
              QStringList{QStringLiteral("Begoña Núñez (1998): Bautizo de \"Ñico\" / Sí, en Peñíscola")});
}

TEST_F(MaquetadorTest, DatesAmountsAndNullsFollowTheirFormats)
{
    // One row per case: the stored date and amount, and what prints.
    struct Caso {
        db::Value fecha;
        db::Value importe;
        const char* impreso;
    };
    const Caso casos[] = {
        {"20070305", 1234.5, "05/03/2007 | 5 de marzo de 2007 | 1.234,50 | 1.235 | 1.234,50"},
        {"20241231", 0.125, "31/12/2024 | 31 de diciembre de 2024 | 0,13 | 0 | 0,13"},
        {"2007-03", -1000000.0, "2007-03 | 2007-03 | -1.000.000,00 | -1.000.000 | -1.000.000,00"},
        {"---", db::Value(), "--- | --- |  |  | "},
        {db::Value(), 7.0, " |  | 7,00 | 7 | 7,00"},
    };
    int orden = 0;
    for (const Caso& c : casos)
        persona(++orden, QStringLiteral("N"), QStringLiteral("A"), {}, c.fecha, c.importe);
    const QString xml =
        Xml(QStringLiteral(R"(<formula nombre="PtsEur" valor="0"/>)")
            + kLinea.arg(QStringLiteral("{Personas.Fecha:fecha} | {Personas.Fecha:fechaLarga} | {Personas.Importe:n2} | "
                                        "{Personas.Importe:n0} | {Personas.Importe:n@PtsEur}")),
            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    const QStringList lineas = textos(informe(xml, {QStringLiteral("PtsEur=2")})).value(0);
    ASSERT_EQ(lineas.size(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(lineas[qsizetype(i)].simplified(), QString::fromUtf8(casos[i].impreso).simplified()) << i;

    // Pesetas: no decimals.
    const QStringList pesetas = textos(informe(xml, {QStringLiteral("PtsEur=0")})).value(0);
    EXPECT_TRUE(pesetas.value(0).endsWith(QStringLiteral("| 1.235"))) << pesetas.value(0).toStdString();
}

TEST_F(MaquetadorTest, DefaultAndGivenSortRunInTheDatabasesSpanishOrder)
{
    const QStringList apellidos{QStringLiteral("Zapata"), QStringLiteral("Ñandú"), QStringLiteral("Nuño"),
                                QStringLiteral("Álvarez"), QStringLiteral("Núñez")};
    for (int i = 0; i < apellidos.size(); ++i)
        persona(i + 1, QStringLiteral("N"), apellidos[i]);
    const QString xml = Xml(kLinea.arg(QStringLiteral("{Personas.Apellido}")),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    EXPECT_EQ(textos(informe(xml)).value(0), apellidos);
    const QStringList espanol{QStringLiteral("Álvarez"), QStringLiteral("Núñez"), QStringLiteral("Nuño"),
                              QStringLiteral("Ñandú"), QStringLiteral("Zapata")};
    EXPECT_EQ(textos(informe(xml, {}, {QStringLiteral("+{Personas.Apellido}")})).value(0), espanol);
    QStringList inverso = espanol;
    std::reverse(inverso.begin(), inverso.end());
    EXPECT_EQ(textos(informe(xml, {}, {QStringLiteral("-{personas.apellido}")})).value(0), inverso);
}

TEST_F(MaquetadorTest, GroupsHaveHeadersFootersAndSums)
{
    persona(1, QStringLiteral("Ana"), QStringLiteral("A"), QStringLiteral("San Pedro"), {}, 10.25);
    persona(2, QStringLiteral("Luis"), QStringLiteral("B"), QStringLiteral("Santa Ana"), {}, 1000.0);
    persona(3, QStringLiteral("Eva"), QStringLiteral("C"), QStringLiteral("san pedro"), {}, 5.0);
    persona(4, QStringLiteral("Pío"), QStringLiteral("D"), QStringLiteral("Santa Ana"), {}, 224.25);
    const QString xml = Xml(QStringLiteral(R"(
        <formula nombre="PtsEur" valor="2"/>
        <grupo campo="{Personas.Parroquia}">
          <cabecera><texto x="0" y="0" ancho="170">Parroquia {Personas.Parroquia}</texto></cabecera>
          <pie><texto x="0" y="0" ancho="170">Suma {Suma(Personas.Importe):n@PtsEur}</texto></pie>
        </grupo>
        <detalle><texto x="10" y="0" ancho="160">{Personas.Nombre}</texto></detalle>
        <pieInforme><texto x="0" y="0" ancho="170">Total {Suma(Personas.Importe):n@PtsEur}</texto></pieInforme>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    // Groups follow the database's order, where "san pedro" and "San Pedro"
    // are one parish; inside a group the template's own order holds.
    EXPECT_EQ(textos(informe(xml)).value(0),
              (QStringList{QStringLiteral("Parroquia San Pedro"), QStringLiteral("Ana"), QStringLiteral("Eva"),
                           QStringLiteral("Suma 15,25"), QStringLiteral("Parroquia Santa Ana"), QStringLiteral("Luis"),
                           QStringLiteral("Pío"), QStringLiteral("Suma 1.224,25"), QStringLiteral("Total 1.239,50")}));
    EXPECT_EQ(textos(informe(xml, {QStringLiteral("PtsEur=0")})).value(0).last(), QStringLiteral("Total 1.240"));
}

TEST_F(MaquetadorTest, OnePagePerRowWithPageNumbers)
{
    for (int i = 1; i <= 3; ++i)
        persona(i, QStringLiteral("Persona %1").arg(i), QStringLiteral("X"));
    const QString xml = Xml(QStringLiteral(R"(
        <piePagina><texto x="0" y="0" ancho="170" alineacion="derecha">Página {#Pagina} de {#Paginas}</texto></piePagina>
        <detalle nuevaPagina="si"><texto x="0" y="0" ancho="170">{Personas.Nombre}</texto></detalle>)"));

    const ModeloPaginas modelo = informe(xml);
    ASSERT_EQ(modelo.paginas.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(modelo.paginas[std::size_t(i)].Textos(),
                  (QStringList{QStringLiteral("Persona %1").arg(i + 1), QStringLiteral("Página %1 de 3").arg(i + 1)}));
    // The footer sits on the bottom margin, right-aligned on the right one.
    const report::TextoPagina* pie = modelo.paginas[0].Buscar(QStringLiteral("Página"));
    ASSERT_NE(pie, nullptr);
    EXPECT_NEAR(pie->origen.x() + pie->ancho, 190, 0.01);
    EXPECT_NEAR(pie->origen.y() - ascenso() + pie->alto, 277, 0.01);
}

TEST_F(MaquetadorTest, LabelGridFillsCellsAcrossThenDownThenPages)
{
    for (int i = 1; i <= 7; ++i)
        persona(i, QStringLiteral("Etiqueta %1").arg(i), QStringLiteral("X"));
    const QString xml = Xml(QStringLiteral(R"(
        <detalle columnas="3" filas="2" anchoCelda="60" altoCelda="40" separacionH="5" separacionV="2">
          <texto x="2" y="3" ancho="56">{Personas.Nombre}</texto>
        </detalle>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    const ModeloPaginas modelo = informe(xml);
    ASSERT_EQ(modelo.paginas.size(), 2u);
    for (int i = 0; i < 7; ++i) {
        const int celda = i % 6;
        const report::TextoPagina* t =
            modelo.paginas[std::size_t(i / 6)].Buscar(QStringLiteral("Etiqueta %1").arg(i + 1));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_NEAR(t->origen.x(), 20 + 2 + (celda % 3) * 65, 0.01) << i;
        EXPECT_NEAR(t->origen.y() - ascenso(), 20 + 3 + (celda / 3) * 42, 0.01) << i;
    }
}

TEST_F(MaquetadorTest, SectionsShowOrHideByFormulaAndField)
{
    persona(1, QStringLiteral("Con notas"), QStringLiteral("X"), {}, {}, {}, QStringLiteral("Nota"));
    persona(2, QStringLiteral("Sin notas"), QStringLiteral("X"));
    const QString xml = Xml(QStringLiteral(R"(
        <formula nombre="TramitaParroquia" valor="0"/>
        <formula nombre="Copia" valor="'Original'"/>
        <detalle>
          <seccion><texto x="0" y="0" ancho="170">{Personas.Nombre}</texto></seccion>
          <seccion si="@TramitaParroquia"><texto x="0" y="0" ancho="170">tramita</texto></seccion>
          <seccion si="!@TramitaParroquia"><texto x="0" y="0" ancho="170">no tramita</texto></seccion>
          <seccion si="@Copia=Duplicado"><texto x="0" y="0" ancho="170">duplicado</texto></seccion>
          <seccion si="{Personas.Notas}"><texto x="0" y="0" ancho="170">notas: {Personas.Notas}</texto></seccion>
        </detalle>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    EXPECT_EQ(textos(informe(xml)).value(0),
              (QStringList{QStringLiteral("Con notas"), QStringLiteral("no tramita"), QStringLiteral("notas: Nota"),
                           QStringLiteral("Sin notas"), QStringLiteral("no tramita")}));
    EXPECT_EQ(textos(informe(xml, {QStringLiteral("TramitaParroquia=1"), QStringLiteral("Copia=\"duplicado\"")})).value(0),
              (QStringList{QStringLiteral("Con notas"), QStringLiteral("tramita"), QStringLiteral("duplicado"),
                           QStringLiteral("notas: Nota"), QStringLiteral("Sin notas"), QStringLiteral("tramita"),
                           QStringLiteral("duplicado")}));
}

TEST_F(MaquetadorTest, ControlMarginsReplaceTheTemplatesOnlyWhereNotZero)
{
    persona(1, QStringLiteral("Uno"), QStringLiteral("X"));
    const QString xml = Xml(kLinea.arg(QStringLiteral("{Personas.Nombre}"))
                            + QStringLiteral(R"(<piePagina><texto x="0" y="0" ancho="30">pie</texto></piePagina>)"));
    struct Caso {
        QMarginsF twips; // left, top, right, bottom
        double x;        // left margin in mm
        double y;        // top margin
        double yPie;     // top of the footer
    };
    const double lineaPie = altoLinea();
    const Caso casos[] = {
        {{0, 0, 0, 0}, 20, 20, 277 - lineaPie},
        {{1418, 567, 0, 0}, 25.0088, 10, 277 - lineaPie},
        {{0, 1134, 0, 2835}, 20, 20, 247 - lineaPie},
    };
    for (const Caso& c : casos) {
        const ModeloPaginas m = informe(xml, {}, {}, c.twips);
        const report::TextoPagina* t = m.paginas.at(0).Buscar(QStringLiteral("Uno"));
        const report::TextoPagina* pie = m.paginas.at(0).Buscar(QStringLiteral("pie"));
        ASSERT_TRUE(t && pie);
        EXPECT_NEAR(t->origen.x(), c.x, 0.001);
        EXPECT_NEAR(t->origen.y() - ascenso(), c.y, 0.001);
        EXPECT_NEAR(pie->origen.y() - ascenso(), c.yPie, 0.001);
    }
}

TEST_F(MaquetadorTest, LongTextGrowsOntoFollowingPagesWithoutLosingAWord)
{
    QStringList palabras;
    for (int i = 0; i < 1500; ++i)
        palabras << QStringLiteral("palabra%1").arg(i);
    persona(1, QStringLiteral("Uno"), QStringLiteral("X"), {}, {}, {}, palabras.join(u' '));
    persona(2, QStringLiteral("Dos"), QStringLiteral("X"));
    const QString xml = Xml(QStringLiteral(R"(
        <piePagina><texto x="0" y="0" ancho="170">Página {#Pagina}</texto></piePagina>
        <detalle>
          <caja x="0" y="0" ancho="170" alto="12" grosor="0.2"/>
          <texto x="1" y="1" ancho="168" alto="10" alineacion="justificado">{Personas.Notas}</texto>
          <texto x="0" y="14" ancho="170">Fin de {Personas.Nombre}</texto>
        </detalle>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    const ModeloPaginas modelo = informe(xml);
    ASSERT_GE(modelo.paginas.size(), 3u);
    QStringList leidas;
    for (const report::Pagina& p : modelo.paginas) {
        double ultimo = 0;
        for (const QString& t : p.Textos()) {
            if (t.startsWith(QLatin1String("palabra")))
                leidas += t.split(u' ');
        }
        // Nothing is drawn below the footer's top on any page.
        for (const report::TextoPagina& t : p.textos) {
            if (!t.texto.startsWith(QStringLiteral("Página")))
                ultimo = std::max(ultimo, t.origen.y() - ascenso() + t.alto);
        }
        EXPECT_LE(ultimo, 277 - altoLinea() + 0.001);
        ASSERT_FALSE(p.Textos().isEmpty());
        EXPECT_EQ(p.Textos().last().left(7), QStringLiteral("Página "));
    }
    EXPECT_EQ(leidas, palabras);
    // The text after the notes follows them, and the box stretches around
    // them on every page it crosses.
    const report::Pagina& ultima = modelo.paginas.back();
    const QStringList finales = ultima.Textos();
    ASSERT_GE(finales.indexOf(QStringLiteral("Fin de Uno")), 1);
    EXPECT_EQ(finales.indexOf(QStringLiteral("Fin de Uno")) + 1, finales.indexOf(QStringLiteral("Fin de Dos")));
    for (const report::Pagina& p : modelo.paginas)
        EXPECT_FALSE(p.cajas.empty());
}

// Where the text ends and the closing block (place and date, signature,
// both kept with what comes before them) falls, over paragraphs that end
// anywhere down a page, on its first page or after several: the closing is
// always on the page of the last word, with no word lost or repeated.
TEST_F(MaquetadorTest, AClosingKeptWithThePreviousSectionNeverStandsAlone)
{
    struct Caso {
        int palabras;
        int hueco; // mm above the paragraph
    };
    std::vector<Caso> casos;
    for (int hueco = 150; hueco <= 250; hueco += 4)
        casos.push_back({40, hueco});
    for (int palabras = 900; palabras <= 1300; palabras += 50)
        casos.push_back({palabras, 20});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.palabras << " palabras, hueco " << caso.hueco);
        con().Exec(QStringLiteral("DELETE FROM Personas"));
        QStringList palabras;
        for (int i = 0; i < caso.palabras; ++i)
            palabras << QStringLiteral("palabra%1").arg(i);
        persona(1, QStringLiteral("Uno"), QStringLiteral("X"), {}, {}, {}, palabras.join(u' '));
        const QString xml = Xml(QStringLiteral(R"(
            <detalle nuevaPagina="si">
              <seccion alto="%1"><texto x="0" y="0" ancho="170">Cabecera</texto></seccion>
              <seccion><texto x="0" y="0" ancho="170" alineacion="justificado">{Personas.Notas}</texto></seccion>
              <seccion alto="10" conAnterior="si"><texto x="0" y="2" ancho="170">Dado en Sevilla</texto></seccion>
              <seccion alto="50" conAnterior="si">
                <caja x="0" y="0" ancho="36" alto="36"/>
                <texto x="90" y="40" ancho="70">Firma del párroco</texto>
              </seccion>
            </detalle>)")
                                    .arg(caso.hueco),
                                QStringLiteral(R"(<datos tabla="Personas"/>)"));
        const ModeloPaginas modelo = informe(xml);
        QStringList leidas;
        int paginaUltima = -1, paginaFecha = -1, paginaFirma = -1;
        for (int n = 0; n < int(modelo.paginas.size()); ++n) {
            const report::Pagina& p = modelo.paginas[std::size_t(n)];
            for (const QString& t : p.Textos()) {
                if (t.startsWith(QLatin1String("palabra")))
                    leidas += t.split(u' ');
                if (t.contains(palabras.last()))
                    paginaUltima = n;
            }
            if (p.Buscar(QStringLiteral("Dado en")))
                paginaFecha = n;
            if (p.Buscar(QStringLiteral("Firma del")))
                paginaFirma = n;
            for (const report::TextoPagina& t : p.textos)
                EXPECT_LE(t.origen.y() - ascenso() + t.alto, 277.001);
        }
        EXPECT_EQ(leidas, palabras);
        EXPECT_EQ(paginaFecha, paginaUltima);
        EXPECT_EQ(paginaFirma, paginaUltima);
    }
}

// Margin notes that part: over notes of any length after a head that ends
// anywhere down the page, the notes fill each page they cross line by line,
// their heading never ends a page alone, the closing takes at least two of
// their lines along, and no page before the last is left half empty.
TEST_F(MaquetadorTest, ASectionThatPartsFillsThePageAndTheClosingTakesTwoLines)
{
    for (int hueco = 120; hueco <= 230; hueco += 11) {
        for (int palabras = 10; palabras <= 1200; palabras = palabras * 2 + 7) {
            SCOPED_TRACE(testing::Message() << palabras << " palabras, hueco " << hueco);
            con().Exec(QStringLiteral("DELETE FROM Personas"));
            QStringList nota;
            for (int i = 0; i < palabras; ++i)
                nota << QStringLiteral("nota%1").arg(i);
            persona(1, QStringLiteral("Uno"), QStringLiteral("X"), {}, {}, {}, nota.join(u' '));
            const QString xml = Xml(QStringLiteral(R"(
                <detalle>
                  <seccion alto="%1"><texto x="0" y="%2" ancho="170">Cabecera</texto></seccion>
                  <seccion partir="si" alto="12">
                    <texto x="0" y="2" ancho="170">Notas marginales:</texto>
                    <texto x="5" y="7" ancho="165">{Personas.Notas}</texto>
                  </seccion>
                  <seccion alto="50" conAnterior="si">
                    <texto x="0" y="2" ancho="170">Dado en Sevilla</texto>
                    <caja x="0" y="10" ancho="36" alto="36"/>
                  </seccion>
                </detalle>)")
                                        .arg(hueco)
                                        .arg(hueco - 6));
            const ModeloPaginas modelo = informe(xml);
            QStringList leidas;
            for (std::size_t n = 0; n < modelo.paginas.size(); ++n) {
                const report::Pagina& p = modelo.paginas[n];
                const QStringList textos = p.Textos();
                QStringList lineasNota;
                for (const QString& t : textos) {
                    if (t.startsWith(QLatin1String("nota")))
                        lineasNota << t;
                }
                for (const QString& t : lineasNota)
                    leidas += t.split(u' ');
                if (textos.contains(QStringLiteral("Notas marginales:"))) {
                    EXPECT_FALSE(lineasNota.isEmpty()) << "el título de las notas solo al pie de la página " << n;
                }
                const int cierre = int(textos.indexOf(QStringLiteral("Dado en Sevilla")));
                if (cierre >= 0) {
                    EXPECT_EQ(n + 1, modelo.paginas.size());
                    const int antes = int(lineasNota.size()) + (textos.contains(QStringLiteral("Notas marginales:")) ? 1 : 0)
                                      + (textos.contains(QStringLiteral("Cabecera")) ? 1 : 0);
                    EXPECT_GE(antes, 2) << "página " << n;
                }
                if (n + 1 < modelo.paginas.size()) {
                    double fondo = 0;
                    for (const report::TextoPagina& t : p.textos)
                        fondo = std::max(fondo, t.origen.y() - ascenso() + t.alto);
                    EXPECT_GE(fondo, 20 + 257 / 2.0) << "la página " << n << " queda a medias";
                }
            }
            EXPECT_EQ(leidas, nota);
            EXPECT_TRUE(modelo.paginas.back().Buscar(QStringLiteral("Dado en Sevilla")));
        }
    }
}

// Several margin notes in one text, one paragraph each: wherever the page
// ends among them (the head's height moves the break through every line),
// no note leaves one line of it alone at the foot of a sheet or at the top
// of the next, the closing still takes two lines along, and nothing is lost.
TEST_F(MaquetadorTest, APageBreakNeverLeavesOneLineOfANoteAlone)
{
    // Each note's lines; every note ends in a line of one word, as a note's
    // date often does ("…el 3 de mayo de 2025.").
    const std::vector<std::vector<int>> tablas = {
        {2, 3, 2, 3, 2, 3},
        {3, 3, 3, 3},
        {2, 2, 2, 2, 2, 2, 2},
        {5, 2, 4, 3, 6},
        {1, 3, 1, 2, 1, 3},
    };
    report::MetricasTexto& m = report::MetricasTexto::Compartidas();
    const double palabra = m.ancho(estilo(), QStringLiteral("n00p000"));
    const int porLinea = int((165 + m.ancho(estilo(), QStringLiteral(" "))) / (palabra + m.ancho(estilo(), QStringLiteral(" "))));
    for (const std::vector<int>& lineas : tablas) {
        QStringList notas;
        for (std::size_t n = 0; n < lineas.size(); ++n) {
            QStringList nota;
            for (int p = 0; p < (lineas[n] - 1) * porLinea + 1; ++p)
                nota << QStringLiteral("n%1p%2").arg(n, 2, 10, QLatin1Char('0')).arg(p, 3, 10, QLatin1Char('0'));
            notas << nota.join(u' ');
        }
        con().Exec(QStringLiteral("DELETE FROM Personas"));
        persona(1, QStringLiteral("Uno"), QStringLiteral("X"), {}, {}, {}, notas.join(u'\n'));
        for (double hueco = 170; hueco <= 250; hueco += altoLinea() * 0.9) {
            SCOPED_TRACE(testing::Message() << "notas " << testing::PrintToString(lineas) << ", hueco " << hueco);
            const ModeloPaginas modelo = informe(Xml(QStringLiteral(R"(
                <detalle>
                  <seccion alto="%1"><texto x="0" y="0" ancho="170">Cabecera</texto></seccion>
                  <seccion partir="si" alto="12">
                    <texto x="0" y="2" ancho="170">Notas marginales:</texto>
                    <texto x="5" y="7" ancho="165" alineacion="justificado">{Personas.Notas}</texto>
                  </seccion>
                  <seccion alto="30" conAnterior="si"><texto x="0" y="2" ancho="170">Dado en Sevilla</texto></seccion>
                </detalle>)")
                                                         .arg(hueco)));
            // The lines of each note on each page.
            std::vector<std::vector<int>> porPagina(lineas.size(), std::vector<int>(modelo.paginas.size()));
            QStringList leidas;
            for (std::size_t pg = 0; pg < modelo.paginas.size(); ++pg) {
                for (const QString& t : modelo.paginas[pg].Textos()) {
                    if (!t.startsWith(u'n') || t.size() < 3 || !t[1].isDigit())
                        continue;
                    ++porPagina[std::size_t(t.mid(1, 2).toInt())][pg];
                    leidas += t.split(u' ');
                }
            }
            EXPECT_EQ(leidas, notas.join(u' ').split(u' '));
            for (std::size_t n = 0; n < lineas.size(); ++n) {
                int paginas = 0;
                for (int enPagina : porPagina[n])
                    paginas += enPagina > 0 ? 1 : 0;
                for (std::size_t pg = 0; pg < modelo.paginas.size() && paginas > 1; ++pg)
                    EXPECT_NE(porPagina[n][pg], 1) << "nota " << n << " con una línea sola en la hoja " << pg + 1;
            }
            const QStringList ultima = modelo.paginas.back().Textos();
            ASSERT_TRUE(ultima.contains(QStringLiteral("Dado en Sevilla")));
            EXPECT_GE(ultima.indexOf(QStringLiteral("Dado en Sevilla")), 2);
        }
    }
}

// A group's continuation heading prints under the page header of every page
// the group goes on to, with the row being laid out, and never where the
// group starts; a document per row (a group that numbers its pages) names
// itself on its later sheets only.
TEST_F(MaquetadorTest, AGroupNamesItselfOnEveryPageItGoesOnTo)
{
    int orden = 0;
    for (const char* parroquia : {"A", "B", "C"}) {
        const int filas = QByteArray(parroquia) == "B" ? 3 : 70;
        for (int i = 1; i <= filas; ++i)
            persona(++orden, QStringLiteral("%1%2").arg(QLatin1String(parroquia)).arg(i), QStringLiteral("X"),
                    QLatin1String(parroquia));
    }
    const QString xml = Xml(QStringLiteral(R"(
        <cabeceraPagina><texto x="0" y="0" ancho="170">Lista</texto></cabeceraPagina>
        <grupo campo="{Personas.Parroquia}">
          <cabecera><texto x="0" y="0" ancho="170">Parroquia {Personas.Parroquia}</texto></cabecera>
          <continuacion><texto x="0" y="0" ancho="170">Parroquia {Personas.Parroquia} (continuación)</texto></continuacion>
          <pie alto="8"><texto x="0" y="2" ancho="170">Fin de {Personas.Parroquia}</texto></pie>
        </grupo>
        <detalle alto="5"><texto x="10" y="0" ancho="160">{Personas.Nombre}</texto></detalle>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));

    const ModeloPaginas modelo = informe(xml);
    ASSERT_GE(modelo.paginas.size(), 3u);
    int continuaciones = 0;
    for (std::size_t n = 0; n < modelo.paginas.size(); ++n) {
        const QStringList textos = modelo.paginas[n].Textos();
        ASSERT_GE(textos.size(), 2);
        EXPECT_EQ(textos[0], QStringLiteral("Lista"));
        continuaciones += int(textos.filter(QStringLiteral("(continuación)")).size());
        if (n == 0) {
            EXPECT_EQ(textos[1], QStringLiteral("Parroquia A"));
            continue;
        }
        // The group of the page's first row: its heading starts the page,
        // as a continuation unless the group starts right there.
        const QString fila = textos[2];
        const QString grupo = fila.left(1);
        if (fila.mid(1) == QLatin1String("1") && textos[1] == QStringLiteral("Parroquia ") + grupo)
            continue;
        EXPECT_EQ(textos[1], QStringLiteral("Parroquia %1 (continuación)").arg(grupo)) << "página " << n;
    }
    EXPECT_GE(continuaciones, 2);

    // One document per row: its second sheet names it, the next document's first does not.
    con().Exec(QStringLiteral("DELETE FROM Personas"));
    QStringList largas;
    for (int i = 0; i < 900; ++i)
        largas << QStringLiteral("palabra%1").arg(i);
    persona(1, QStringLiteral("Ana"), QStringLiteral("Uno"), {}, {}, {}, largas.join(u' '));
    persona(2, QStringLiteral("Luis"), QStringLiteral("Dos"), {}, {}, {}, largas.join(u' '));
    const QString documentos = Xml(QStringLiteral(R"(
        <grupo campo="{Personas.IDPersonas}" numeraPaginas="si">
          <continuacion alto="8"><texto x="0" y="0" ancho="170">Certificado de {Personas.Nombre} {Personas.Apellido} (continuación)</texto></continuacion>
        </grupo>
        <detalle>
          <seccion><texto x="0" y="0" ancho="170">CERTIFICADO de {Personas.Nombre}</texto></seccion>
          <seccion partir="si"><texto x="0" y="0" ancho="170">{Personas.Notas}</texto></seccion>
        </detalle>)"),
                                   QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));
    const ModeloPaginas certificados = informe(documentos);
    QStringList primeras;
    for (const report::Pagina& p : certificados.paginas)
        primeras << p.Textos().value(0);
    ASSERT_EQ(primeras.count(QStringLiteral("CERTIFICADO de Ana")), 1);
    ASSERT_EQ(primeras.count(QStringLiteral("CERTIFICADO de Luis")), 1);
    const qsizetype luis = primeras.indexOf(QStringLiteral("CERTIFICADO de Luis"));
    ASSERT_GE(luis, 2);
    for (qsizetype n = 0; n < primeras.size(); ++n) {
        if (n == 0 || n == luis)
            continue;
        EXPECT_EQ(primeras[n], n < luis ? QStringLiteral("Certificado de Ana Uno (continuación)")
                                        : QStringLiteral("Certificado de Luis Dos (continuación)"));
    }
}

TEST_F(MaquetadorTest, RelatedRowsAreLookedUpAndRepeated)
{
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    persona(2, QStringLiteral("Luis"), QStringLiteral("X"));
    hijo(1, 2, QStringLiteral("Bea"));
    hijo(1, 1, QStringLiteral("Álex"));
    hijo(1, 3, QStringLiteral("Padrino Pepe"), QStringLiteral("Padrino"));
    const QString xml = Xml(QStringLiteral(R"(
        <detalle>
          <seccion><texto x="0" y="0" ancho="170">{Personas.Nombre}, primero {Hijos.Nombre}</texto></seccion>
          <seccion relacion="Hijos"><texto x="5" y="0" ancho="165">- {Hijos.Nombre}</texto></seccion>
        </detalle>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}">
          <relacion tabla="Hijos" campo="CodPersonas" clave="IDPersonas" orden="+{Hijos.Orden}"
                    filtroCampo="Tipo" filtroValor="Hijo"/>
        </datos>)"));

    EXPECT_EQ(textos(informe(xml)).value(0),
              (QStringList{QStringLiteral("Ana, primero Álex"), QStringLiteral("- Álex"), QStringLiteral("- Bea"),
                           QStringLiteral("Luis, primero")}));
}

TEST_F(MaquetadorTest, EmptyTableAndFormWithoutDataGiveOnePage)
{
    const QString cabecera = QStringLiteral(R"(
        <formula nombre="EnviaCuria" valor="0"/>
        <cabeceraInforme><texto x="0" y="0" ancho="170">Envía a la curia: {@EnviaCuria}</texto></cabeceraInforme>
        <piePagina><texto x="0" y="0" ancho="170">Página {#Pagina} de {#Paginas}</texto></piePagina>)");
    const QString detalle = kLinea.arg(QStringLiteral("Firma: ____"));

    EXPECT_EQ(textos(informe(Xml(cabecera + kLinea.arg(QStringLiteral("{Personas.Nombre}"))))),
              (QList<QStringList>{{QStringLiteral("Envía a la curia: 0"), QStringLiteral("Página 1 de 1")}}));
    EXPECT_EQ(textos(informe(Xml(cabecera + detalle, QString()), {QStringLiteral("EnviaCuria=1")})),
              (QList<QStringList>{{QStringLiteral("Envía a la curia: 1"), QStringLiteral("Firma: ____"),
                                   QStringLiteral("Página 1 de 1")}}));
}

TEST_F(MaquetadorTest, AGrowingTextPushesWhatLiesBelowIt)
{
    persona(1, QStringLiteral("Uno"), QStringLiteral("X"), {}, {}, {},
            QStringLiteral("una dos tres cuatro cinco seis siete ocho nueve diez once doce"));
    const QString xml = Xml(QStringLiteral(R"(
        <detalle alto="30">
          <texto x="0" y="0" ancho="25">{Personas.Notas}</texto>
          <texto x="100" y="0" ancho="60">al lado</texto>
          <linea x1="0" y1="10" x2="170" y2="10"/>
          <texto x="0" y="12" ancho="170">debajo</texto>
        </detalle>
        <pieInforme><texto x="0" y="0" ancho="170">después</texto></pieInforme>)"));

    const ModeloPaginas modelo = informe(xml);
    const report::Pagina& p = modelo.paginas.at(0);
    const report::TextoPagina* lado = p.Buscar(QStringLiteral("al lado"));
    const report::TextoPagina* debajo = p.Buscar(QStringLiteral("debajo"));
    const report::TextoPagina* despues = p.Buscar(QStringLiteral("después"));
    ASSERT_TRUE(lado && debajo && despues && !p.lineas.empty());
    double fondoNotas = 0;
    for (const report::TextoPagina& t : p.textos) {
        if (t.origen.x() < 21 && t.texto != QLatin1String("debajo") && t.texto != QStringLiteral("después"))
            fondoNotas = std::max(fondoNotas, t.origen.y() - ascenso() + t.alto);
    }
    const double crecido = fondoNotas - 20 - lado->alto; // what the notes grew beyond one line
    ASSERT_GT(crecido, 5);
    EXPECT_NEAR(lado->origen.y() - ascenso(), 20, 0.001);
    EXPECT_NEAR(p.lineas[0].linea.y1(), 30 + crecido, 0.001);
    EXPECT_NEAR(debajo->origen.y() - ascenso(), 32 + crecido, 0.001);
    EXPECT_NEAR(despues->origen.y() - ascenso(), 50 + crecido, 0.001);
}

// Rows are read in lots while the pages are laid out: groups, sums, the
// rows page headers and footers show and the page count come out as when
// every row was read first, across the lots' boundaries.
TEST_F(MaquetadorTest, ALongListIsLaidOutAsItsRowsAreRead)
{
    constexpr int kFilas = 1300;
    con().BeginTrans();
    for (int i = 0; i < kFilas; ++i)
        persona(i, QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("X"),
                QStringLiteral("p%1").arg(i / 7, 3, 10, QLatin1Char('0')), {}, double(i));
    con().CommitTrans();
    const QString xml = Xml(QStringLiteral(R"(
        <cabeceraPagina><texto x="0" y="0" ancho="170">desde {Personas.Nombre}</texto></cabeceraPagina>
        <grupo campo="{Personas.Parroquia}">
          <pie><texto x="0" y="0" ancho="170">suma {Personas.Parroquia} {Suma(Personas.Importe):n0}</texto></pie>
        </grupo>
        <detalle><texto x="0" y="0" ancho="170">{Personas.Nombre}</texto></detalle>
        <pieInforme><texto x="0" y="0" ancho="170">total {Suma(Personas.Importe):n0}</texto></pieInforme>
        <piePagina><texto x="0" y="0" ancho="170">hasta {Personas.Nombre} · {#Pagina} de {#Paginas}</texto></piePagina>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));
    const ModeloPaginas modelo = informe(xml);
    const int paginas = int(modelo.paginas.size());
    ASSERT_GT(paginas, 20);
    int siguiente = 0;
    for (int n = 0; n < paginas; ++n) {
        const QStringList t = modelo.paginas[std::size_t(n)].Textos();
        QStringList nombres;
        for (const QString& x : t) {
            if (x.startsWith(u'n'))
                nombres << x;
            if (x.startsWith(QStringLiteral("suma "))) {
                const int grupo = x.mid(6, 3).toInt();
                double suma = 0;
                for (int i = grupo * 7; i < std::min(kFilas, grupo * 7 + 7); ++i)
                    suma += i;
                EXPECT_EQ(x, QStringLiteral("suma p%1 %2").arg(grupo, 3, 10, QLatin1Char('0')).arg(suma, 0, 'f', 0)
                                 .replace(QRegularExpression(QStringLiteral("(\\d)(?=(\\d{3})+$)")), QStringLiteral("\\1.")));
            }
        }
        ASSERT_FALSE(nombres.isEmpty()) << n;
        EXPECT_EQ(nombres.first(), QStringLiteral("n%1").arg(siguiente, 4, 10, QLatin1Char('0')));
        siguiente += int(nombres.size());
        EXPECT_EQ(t.first(), QStringLiteral("desde ") + nombres.first()) << n;
        EXPECT_EQ(t.last(), QStringLiteral("hasta %1 · %2 de %3").arg(nombres.last()).arg(n + 1).arg(paginas)) << n;
    }
    EXPECT_EQ(siguiente, kFilas);
    EXPECT_TRUE(modelo.paginas.back().Textos().contains(QStringLiteral("total 844.350")));
}

// The rows a page's header and footer show stay readable however many rows
// go by showing nothing: the footer of the one page shows the first row,
// the only one with notes, whose lot of 512 rows is gone when the page ends.
TEST_F(MaquetadorTest, APageKeepsTheRowsItShowsWhileLaterLotsAreRead)
{
    constexpr int kFilas = 600;
    con().BeginTrans();
    for (int i = 0; i < kFilas; ++i)
        persona(i, QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("X"), {}, {}, {},
                i == 0 ? db::Value(QStringLiteral("notas")) : db::Value());
    con().CommitTrans();
    const QString xml = Xml(QStringLiteral(R"(
        <cabeceraPagina><texto x="0" y="0" ancho="170">desde {Personas.Nombre}</texto></cabeceraPagina>
        <detalle><seccion si="{Personas.Notas}"><texto x="0" y="0" ancho="170">{Personas.Nombre}</texto></seccion></detalle>
        <piePagina><texto x="0" y="0" ancho="170">hasta {Personas.Nombre}</texto></piePagina>)"),
                            QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)"));
    EXPECT_EQ(textos(informe(xml)),
              QList<QStringList>({{QStringLiteral("desde n0000"), QStringLiteral("n0000"), QStringLiteral("hasta n0000")}}));
}

TEST_F(MaquetadorTest, SumsBeforeTheirRowsAndThePageCountOutsideThePageAreRefused)
{
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    const char* casos[] = {
        R"(<detalle><texto x="0" y="0" ancho="170">{Suma(Personas.Importe)}</texto></detalle>)",
        R"(<grupo campo="{Personas.Apellido}"><cabecera><texto x="0" y="0" ancho="170">{Suma(Personas.Importe)}</texto></cabecera></grupo>)",
        R"(<piePagina><texto x="0" y="0" ancho="170">{Suma(Personas.Importe)}</texto></piePagina>)",
        R"(<detalle><texto x="0" y="0" ancho="170">de {#Paginas}</texto></detalle>)",
    };
    for (const char* c : casos) {
        try {
            informe(Xml(QString::fromUtf8(c)));
            ADD_FAILURE() << c;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 20513) << c << " " << e.description().toStdString();
        }
    }
}

TEST_F(MaquetadorTest, PagesGoToAFileOnceTheyOutgrowMemoryAndComeBackFinished)
{
    report::DocumentoInforme documento(QStringLiteral("Prueba"), QSizeF(210, 297));
    documento.setLimiteEnMemoria(4000);
    const QImage sello(4, 4, QImage::Format_RGB32);
    for (int n = 0; n < 20; ++n) {
        report::Pagina p;
        report::TextoPagina t;
        t.texto = QStringLiteral("Línea %1 de Peñíscola").arg(n);
        t.origen = QPointF(20, 30 + n);
        t.estilo = estilo();
        p.textos.push_back(t);
        p.lineas.push_back({QLineF(0, n, 10, n + 1), 0.2});
        p.cajas.push_back({QRectF(1, 2, 3, 4), 0.3});
        p.imagenes.push_back({QRectF(5, 6, 7, 8), sello});
        p.pendientes.push_back({QStringLiteral("Página %1 de ").arg(n + 1) + report::kMarcaPaginas, estilo(),
                                report::Alineacion::Derecha, QRectF(20, 270, 170, 5), 0});
        documento.Anadir(p);
    }
    EXPECT_TRUE(documento.enArchivo());
    ASSERT_EQ(documento.paginas(), 20);
    for (int n : {0, 19, 7}) {
        const report::Pagina p = documento.pagina(n);
        EXPECT_EQ(p.Textos(), (QStringList{QStringLiteral("Línea %1 de Peñíscola").arg(n),
                                           QStringLiteral("Página %1 de 20").arg(n + 1)}));
        EXPECT_TRUE(p.pendientes.empty());
        EXPECT_EQ(p.lineas.at(0).linea, QLineF(0, n, 10, n + 1));
        EXPECT_EQ(p.cajas.at(0).caja, QRectF(1, 2, 3, 4));
        EXPECT_EQ(p.imagenes.at(0).imagen.cacheKey(), sello.cacheKey());
        const report::TextoPagina* pie = p.Buscar(QStringLiteral("Página"));
        ASSERT_NE(pie, nullptr);
        EXPECT_NEAR(pie->origen.x() + pie->ancho, 190, 0.001);
    }
}

} // namespace
