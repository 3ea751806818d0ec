#pragma once

#include "schema/DefinicionEsquema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The layouts of the three databases at their current versions, and the
// statements that make them. The upgrade code changes older databases to
// these same layouts; a test compares both with LeerEstructura and
// CompararEstructura (EstructuraReal.h).

inline const QString VERSION_DUZEDIV = QStringLiteral("2.2.0");
inline const QString VERSION_CONTABILIDAD = QStringLiteral("1.0.2");

// Compares dotted versions number by number ("2.10.0" > "2.9.1"); <0, 0, >0.
int CompararVersiones(const QString& a, const QString& b);

const EsquemaDef& EsquemaDuzediv();       // "Duzediv.mdb" at 2.2.0
const EsquemaDef& EsquemaInformes();      // "Informes.mdb": report work tables
const EsquemaDef& EsquemaContabilidad();  // "Contabilidad.mdb" at 1.0.2

// The tables a database of the layout has at every version the upgrade
// takes: those of the current layout less the ones an upgrade step adds (a
// file lacking one of them is no database of this program).
QStringList TablasDeTodaVersion(const EsquemaDef& esquema);

// The Jet DDL that creates a layout: one CREATE TABLE per table, in the order
// of the description, then one CREATE INDEX per index.
QStringList SentenciasCrearEsquema(const EsquemaDef& esquema);

// Creates every table and index of the layout on an empty database in one
// transaction and writes the one `Informacion` row (current version; in the
// parish database the add-in flags False). Throws vb::VbError and leaves the
// database unchanged when a statement fails. No seed rows are written. The
// parish database also gets the census count (RecuentoCenso.h).
void CrearEstructuraDuzediv(db::Connection& con);
void CrearEstructuraInformes(db::Connection& con);
void CrearEstructuraContabilidad(db::Connection& con);

// The same for any description (tests build old layouts this way).
void CrearEstructura(db::Connection& con, const EsquemaDef& esquema);

// Creates the indexes of the description that the database lacks (matched by
// table and columns, whatever their names), in one transaction. The upgrade
// runs it so that an upgraded database lists as fast as a fresh one; indexes
// whose table or columns are missing are left out. Returns how many it made.
int CrearIndicesQueFalten(db::Connection& con, const EsquemaDef& esquema);

// The columns this program added to the 2.2.0 layout of the parish
// database (table, column), which no upgrade step makes: a database made
// or upgraded by an earlier build lacks them.
QList<QPair<QString, QString>> ColumnasAnadidasDuzediv();

// Adds to the parish database the columns of ColumnasAnadidasDuzediv it
// lacks (on tables it has), in one transaction, read again inside it; a
// database that has them all is only read. Returns how many it added.
int CompletarColumnasDuzediv(db::Connection& con);

// Brings a report database made by an earlier build to the current work
// tables: creates the tables and adds the columns it lacks, in one
// transaction (the work tables hold no data between prints, so nothing is
// converted). What it lacks is read again inside the transaction: another
// workstation may have added it meanwhile. Returns how many tables and
// columns it added.
int CompletarTablasInformes(db::Connection& con);
