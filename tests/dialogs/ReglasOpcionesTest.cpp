/*
 * Checks the rules behind the options dialog without opening a window: what each numeric box
 * becomes when left, how deduction percentages are clamped, which texts the save accepts, which
 * keys the numeric boxes take or pass on, which documents are listed for each pair of add-on
 * flags, the margin limits and keys per document, and how Ctrl+Tab wraps around the tabs. Most
 * tests run a table of inputs against expected results and add the input to the failure message,
 * so a failing row can be found.
 */
#include "dialogs/ReglasOpciones.h"

#include "platform/pvapi/cCRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace ReglasOpciones;

// One row of the leave table: the box constant, the text in the box and the text expected to
// remain after leaving it.
struct CasoSalida {
    int caja;
    const char* texto;
    const char* queda;
};

TEST(ReglasOpciones, AlSalirDeCadaCaja)
{
    // An empty or blank box falls back to its default (24 rows, margin 0, 1000 pages), but a typed
    // zero stays as typed, so "000" survives for the save to refuse. In the pages box "0000" is
    // replaced by 1000 while "0" and "000" stay. The new-password box is left exactly as typed,
    // spaces included.
    const CasoSalida casos[] = {
        {kNRegMax, "", "24"},      {kNRegMax, "  ", "24"},    {kNRegMax, "0", "0"},      {kNRegMax, "000", "000"},
        {kNRegMax, "1", "1"},      {kNRegMax, "50", "50"},    {kMargen, "", "0"},
        {kMargen, " ", "0"},       {kMargen, "7", "7"},       {kMargen, "-9", "-9"},     {kMaxPagLibro, "", "1000"},
        {kMaxPagLibro, "0000", "1000"}, {kMaxPagLibro, "0", "0"}, {kMaxPagLibro, "000", "000"},
        {kMaxPagLibro, "12", "12"}, {kClaveNueva, "", ""},    {kClaveNueva, " x ", " x "},
    };
    for (const CasoSalida& caso : casos)
        EXPECT_EQ(AlSalir(caso.caja, QString::fromUtf8(caso.texto)), QString::fromUtf8(caso.queda))
            << caso.caja << " '" << caso.texto << "'";
}

TEST(ReglasOpciones, PorcentajesDeDeduccion)
{
    // Leading digits are read and clamped to 0..100: "007" gives 7, "12a" gives 12, "9.5" gives 9
    // and "1e99" gives 100. Text that does not start with a digit, "-5" included, gives 0.
    const std::pair<const char*, const char*> casos[] = {
        {"", "0"},    {"0", "0"},    {"007", "7"}, {"099", "99"}, {"100", "100"}, {"150", "100"},
        {"12a", "12"}, {"a12", "0"}, {"-5", "0"},  {"1e99", "100"}, {"9.5", "9"},
    };
    for (const auto& [texto, queda] : casos)
        EXPECT_EQ(Porcentaje(QString::fromUtf8(texto)), QString::fromUtf8(queda)) << texto;
}

TEST(ReglasOpciones, ValoresQueAceptaElGuardado)
{
    EXPECT_EQ(PaginasLibro(QStringLiteral("1")), 1);
    EXPECT_EQ(PaginasLibro(QStringLiteral("9999")), 9999);
    // Pages per book must be a plain integer from 1 to 9999; all-zero, empty, comma, exponent and
    // signed texts are all refused.
    for (const char* rechazado : {"0", "000", "", "10000", "abc", "1,5", "9e99", "-1"})
        EXPECT_FALSE(PaginasLibro(QString::fromUtf8(rechazado))) << rechazado;

    EXPECT_EQ(MargenCertificados(QStringLiteral("99")), 99);
    EXPECT_EQ(MargenCertificados(QStringLiteral("-9")), -9);
    EXPECT_EQ(MargenCertificados(QStringLiteral("0")), 0);
    // Negative margins such as -9 are accepted, but not 100, empty text, letters, an exponent or a
    // decimal point.
    for (const char* rechazado : {"100", "", "x", "9e99", "1.5"})
        EXPECT_FALSE(MargenCertificados(QString::fromUtf8(rechazado))) << rechazado;

    EXPECT_EQ(RegistrosPorPagina(QStringLiteral("50")), 50);
    EXPECT_EQ(RegistrosPorPagina(QStringLiteral("1")), 1);
    // Blank rows-per-page text is taken as the default 24 instead of being refused, while an empty
    // pages text is refused above.
    EXPECT_EQ(RegistrosPorPagina(QStringLiteral(" ")), 24);
    for (const char* rechazado : {"0", "000", "abc", "12a", "10000", "-3"})
        EXPECT_FALSE(RegistrosPorPagina(QString::fromUtf8(rechazado))) << rechazado;
}

TEST(ReglasOpciones, TeclasDeLasCajasNumericas)
{
    EXPECT_TRUE(TeclaNumerica(QLatin1Char('0')));
    EXPECT_TRUE(TeclaNumerica(QLatin1Char('9')));
    // QChar(8) is Backspace, which has to pass so digits can be deleted.
    EXPECT_TRUE(TeclaNumerica(QChar(8)));
    for (const char16_t otra : {u'a', u'-', u' ', u',', char16_t(22)})
        EXPECT_FALSE(TeclaNumerica(QChar(otra))) << int(otra);
    // Printable keys and Backspace meet those rules; Ctrl+A, C, V do not.
    for (const char16_t filtrada : {u'a', u'7', u' ', char16_t(8)})
        EXPECT_TRUE(TeclaFiltrada(QString(QChar(filtrada)))) << int(filtrada);
    for (const char16_t propia : {char16_t(1), char16_t(3), char16_t(22), char16_t(27)})
        EXPECT_FALSE(TeclaFiltrada(QString(QChar(propia)))) << int(propia);
    // A key with empty text is not filtered.
    EXPECT_FALSE(TeclaFiltrada(QString()));
}

TEST(ReglasOpciones, DocumentosSegunLosComplementos)
{
    // The first flag brings certificates and labels, the second brings books; the rest entry is
    // always present and always last, even with both flags off.
    EXPECT_EQ(Documentos(true, true), (QStringList {kCertificados, kEtiquetas, kLibros, kResto}));
    EXPECT_EQ(Documentos(true, false), (QStringList {kCertificados, kEtiquetas, kResto}));
    EXPECT_EQ(Documentos(false, true), (QStringList {kLibros, kResto}));
    EXPECT_EQ(Documentos(false, false), (QStringList {kResto}));
}

TEST(ReglasOpciones, MargenesDeCadaDocumento)
{
    using PVAPI::cCRegistry;
    // Books have the full set of limits: top 20..30 with default 20, left 25..35 with default 25.
    const auto libros = MargenesDocumento(kLibros);
    ASSERT_TRUE(libros);
    EXPECT_EQ(libros->claveSuperior, cCRegistry::DOCUMENTOS_MARGENSUPERIOR());
    EXPECT_EQ(libros->claveIzquierdo, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO());
    EXPECT_EQ((std::array {libros->maxSuperior, libros->minSuperior, libros->maxIzquierdo, libros->minIzquierdo,
                           libros->predetSuperior, libros->predetIzquierdo}),
              (std::array {30, 20, 35, 25, 20, 25}));
    const auto etiquetas = MargenesDocumento(kEtiquetas);
    ASSERT_TRUE(etiquetas);
    EXPECT_EQ(etiquetas->claveSuperior, cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP());
    EXPECT_EQ(etiquetas->maxIzquierdo, 99);
    EXPECT_EQ(etiquetas->predetSuperior, 0);
    const auto resto = MargenesDocumento(kResto);
    ASSERT_TRUE(resto);
    EXPECT_EQ(resto->claveIzquierdo, cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ());
    // Certificates have no margin entry.
    EXPECT_FALSE(MargenesDocumento(kCertificados));
}

TEST(ReglasOpciones, CtrlTabDaLaVuelta)
{
    // Going forward from the last index wraps to 0 and going back from 0 wraps to count-1, so 3 of
    // 4 forward gives 0 and 0 of 4 back gives 3.
    EXPECT_EQ(OtraPestana(0, 4, false), 1);
    EXPECT_EQ(OtraPestana(3, 4, false), 0);
    EXPECT_EQ(OtraPestana(0, 4, true), 3);
    EXPECT_EQ(OtraPestana(2, 4, true), 1);
    EXPECT_EQ(OtraPestana(1, 2, false), 0);
    EXPECT_EQ(OtraPestana(0, 2, true), 1);
}

} // namespace
