#pragma once

#include <QString>

// The folder whose lock file guards a database, from its data source: the
// file's folder up to and including its last separator ("/" or "\"); "" for
// a bare file name (the working folder).
QString CarpetaBloqueos(const QString& strDataSource);
