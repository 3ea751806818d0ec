#pragma once

#include "support/JetWriter.h"

#include <QString>

// The Jet fixtures of the reader's tests, each proven by mdb-export.
namespace fixturesjet {

// Every column type of the layouts (and the others of the format) with
// edge values: Null in each, texts with accents plain and compressed,
// currency to four decimals, memos in the row, on one page and on a chain
// of pages, dates of 1900 to 2099 (mdb-export shows no others).
testsupport::JetTable Tipos();

// Texts of Windows-1252 for a Jet 3 file.
testsupport::JetTable TextosJet3();

// A table of `rows` rows over several data pages, with a key, indexes (one
// unique), relationships' own indexes (two sharing the real index of
// another, one alone) and properties (defaults, required).
testsupport::JetTable Personas(int rows);

// A table of 150 columns, whose definition fills more than one page.
testsupport::JetTable Ancha();

} // namespace fixturesjet
