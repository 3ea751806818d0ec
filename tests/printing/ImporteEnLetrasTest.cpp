/*
 * Table-driven tests of the Spanish number-to-words code. NumerosEnLetras gives the masculine and
 * feminine words for a number and the short form used before a noun. cInformes::ImporteEnLetras
 * builds the sentence for a receipt amount in euros or pesetas.
 */
#include "platform/pvapi/NumerosEnLetras.h"
#include "printing/cInformes.h"

#include <gtest/gtest.h>

namespace {

struct CasoNumero {
    double numero;
    const char* masculino;
    const char* femenino;
};

TEST(NumerosALetras, PalabrasDeCadaTramo)
{
    // Gender shows in "uno/una" and in hundreds ("doscientos/doscientas"). Before "mil" the
    // masculine shortens to "veintiún" while the feminine keeps "veintiuna"; before "millones"
    // both use "veintiún". For 25.99 the result is "veinticinco": the fraction is dropped, not
    // rounded.
    const CasoNumero casos[] = {
        {0, "cero", "cero"},
        {1, "uno", "una"},
        {15, "quince", "quince"},
        {16, "dieciséis", "dieciséis"},
        {21, "veintiuno", "veintiuna"},
        {22, "veintidós", "veintidós"},
        {31, "treinta y uno", "treinta y una"},
        {100, "cien", "cien"},
        {101, "ciento uno", "ciento una"},
        {200, "doscientos", "doscientas"},
        {555, "quinientos cincuenta y cinco", "quinientas cincuenta y cinco"},
        {1000, "mil", "mil"},
        {1001, "mil uno", "mil una"},
        {2000, "dos mil", "dos mil"},
        {21000, "veintiún mil", "veintiuna mil"},
        {100000, "cien mil", "cien mil"},
        {201000, "doscientos un mil", "doscientas una mil"},
        {1000000, "un millón", "un millón"},
        {2000000, "dos millones", "dos millones"},
        {21000001, "veintiún millones uno", "veintiún millones una"},
        {1000000000, "mil millones", "mil millones"},
        {25.99, "veinticinco", "veinticinco"},
    };
    const PVAPI::NumerosEnLetras letras;
    for (const CasoNumero& c : casos) {
        // The number is streamed with each failure so that the failing case can be found.
        EXPECT_EQ(letras.NumerosALetrasMasculino(c.numero), QString::fromUtf8(c.masculino)) << c.numero;
        EXPECT_EQ(letras.NumerosALetrasfemenino(c.numero), QString::fromUtf8(c.femenino)) << c.numero;
    }
}

TEST(NumerosALetras, FormaAntesDeNombre)
{
    // Only the ending changes. A final "uno" becomes "un", "veintiuno" becomes "veintiún", and a
    // final "millón" or "millones" gains "de". Text ending in another word, such as "dos millones
    // cinco", or in the feminine "veintiuna", comes back unchanged.
    const std::pair<const char*, const char*> casos[] = {
        {"uno", "un"},
        {"veintiuno", "veintiún"},
        {"treinta y uno", "treinta y un"},
        {"ciento uno", "ciento un"},
        {"un millón", "un millón de"},
        {"dos millones", "dos millones de"},
        {"dos millones cinco", "dos millones cinco"},
        {"veintiuna", "veintiuna"},
    };
    for (const auto& [palabras, forma] : casos)
        EXPECT_EQ(PVAPI::NumerosEnLetras::FormaAntesDeNombre(QString::fromUtf8(palabras)), QString::fromUtf8(forma))
            << palabras;
}

struct CasoImporte {
    double importe;
    bool pesetas;
    const char* texto;
};

TEST(ImporteEnLetras, RecibosEnEurosYPesetas)
{
    // The sentence starts with a capital and ends with a period. Euros take the masculine short
    // forms ("Veintiún euros", "Ciento un euros") and pesetas the feminine ("Veintiuna pesetas").
    // Cents follow "con" and are left out when zero; an amount under one euro gives only the
    // cents. 2.675 is held as a double slightly below 2.675, so its case catches rounding done on
    // the raw binary value.
    const CasoImporte casos[] = {
        {0, false, "Cero euros."},
        {1, false, "Un euro."},
        {0.01, false, "Un céntimo de euro."},
        {0.21, false, "Veintiún céntimos de euro."},
        {21, false, "Veintiún euros."},
        {25.5, false, "Veinticinco euros con cincuenta céntimos de euro."},
        {12.05, false, "Doce euros con cinco céntimos de euro."},
        {12.07, false, "Doce euros con siete céntimos de euro."},
        {100, false, "Cien euros."},
        {101, false, "Ciento un euros."},
        {1000, false, "Mil euros."},
        {1001.01, false, "Mil un euros con un céntimo de euro."},
        {1000000, false, "Un millón de euros."},
        {2000000, false, "Dos millones de euros."},
        // Amounts are rounded to cents, never cut.
        {2.675, false, "Dos euros con sesenta y ocho céntimos de euro."},
        {0, true, "Cero pesetas."},
        {1, true, "Una peseta."},
        {21, true, "Veintiuna pesetas."},
        {200, true, "Doscientas pesetas."},
        {1000000, true, "Un millón de pesetas."},
    };
    for (const CasoImporte& c : casos)
        EXPECT_EQ(cInformes::ImporteEnLetras(c.importe, c.pesetas), QString::fromUtf8(c.texto))
            << c.importe << (c.pesetas ? " pesetas" : " euros");
}

} // namespace
