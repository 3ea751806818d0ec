#include "BaseImagenes.h"

#include "BasesDatosPrograma.h"
#include "CatalogoIconos.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "stores/ImagenStore.h"

void CrearBaseImagenes(const QString& ruta, const CatalogoIconos& catalogo)
{
    db::CreateDatabase(ruta);
    db::Connection con;
    con.Open(CadenaConexionVinculo(ruta));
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
