#include "schema/BaseImagenes.h"

#include "schema/CatalogoIconos.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "stores/ImagenStore.h"

void CrearBaseImagenes(const QString& ruta, const CatalogoIconos& catalogo)
{
    db::CreateDatabase(ruta);
    db::Connection con;
    con.Open(db::ConnectionString::forFile(ruta, {}));
    QList<FilaImagen> imagenes;
    for (int id : catalogo.ids())
        imagenes.append({id, catalogo.png(id, kLadoImagenArbol), catalogo.png(id, kLadoImagenTitulo)});
    ImagenStore(con).Crear(imagenes);
    con.Close();
}

void CrearBaseImagenes(const QString& ruta)
{
    CrearBaseImagenes(ruta, CatalogoIconos::Incorporado());
}
