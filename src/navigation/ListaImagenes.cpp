/*
 * Keeps image-list entries in insertion order and finds them by 1-based position or by key.
 * Pictures added as bytes stay undecoded until the first Picture call, which decodes them once
 * into the stored entry. Every read then returns a copy, masked when a mask colour is in use.
 */
#include "navigation/ListaImagenes.h"

#include "navigation/ErroresControles.h"

#include <QBitmap>

void ListaImagenes::Add(const QPixmap& imagen, const QString& clave, const QString& tag)
{
    // Indice gives 0 only when nothing matches, so any other value means the key is taken. Empty
    // keys skip the check, so any number of keyless entries may coexist.
    if (!clave.isEmpty() && Indice(clave) != 0)
        LanzarClaveNoUnica();
    m_imagenes.append({imagen, clave, tag, {}});
}

void ListaImagenes::AddDiferida(const QByteArray& datos, const QString& clave, const QString& tag)
{
    if (!clave.isEmpty() && Indice(clave) != 0)
        LanzarClaveNoUnica();
    m_imagenes.append({QPixmap(), clave, tag, datos});
}

int ListaImagenes::Indice(const QString& clave) const
{
    if (clave.isEmpty())
        return 0;
    for (int i = 0; i < m_imagenes.size(); ++i) {
        if (m_imagenes.at(i).clave == clave)
            return i + 1;
    }
    return 0;
}

const ListaImagenes::Entrada& ListaImagenes::entrada(int indice) const
{
    if (indice < 1 || indice > m_imagenes.size())
        LanzarIndiceFueraDeLimites();
    return m_imagenes.at(indice - 1);
}

QPixmap ListaImagenes::Picture(int indice) const
{
    const Entrada& guardada = entrada(indice);
    if (!guardada.datos.isEmpty()) {
        // If the bytes decode to nothing, the picture stays null, and clearing the bytes means the
        // decode is not attempted again.
        guardada.imagen.loadFromData(guardada.datos);
        guardada.datos.clear();
    }
    QPixmap imagen = guardada.imagen;
    if (m_usarMascara && !imagen.isNull())
        imagen.setMask(imagen.createMaskFromColor(m_mascara, Qt::MaskInColor));
    return imagen;
}
