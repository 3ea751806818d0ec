// The compressor's streams: what goes in comes out with its CRC-32, and a
// stream that is damaged, cut short or followed by more bytes is refused.

#include "platform/compression/ZlibTool.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <stdexcept>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using compression::ErrorCompresion;
using compression::ZlibTool;

ZlibTool::Lector LectorDe(const QByteArray& datos, qint64 trozo = 1 << 20)
{
    auto pos = std::make_shared<qint64>(0);
    return [datos, pos, trozo](char* destino, qint64 maximo) {
        const qint64 n = qMin(qMin(maximo, trozo), datos.size() - *pos);
        memcpy(destino, datos.constData() + *pos, size_t(n));
        *pos += n;
        return n;
    };
}

ZlibTool::Escritor EscritorA(QByteArray& destino)
{
    return [&destino](const char* datos, qint64 n) { destino.append(datos, n); };
}

QByteArray Muestra(qsizetype bytes)
{
    // Half text that compresses, half noise that does not: several blocks of
    // the compressor's buffers either way.
    QByteArray datos;
    QRandomGenerator azar(7);
    while (datos.size() < bytes / 2)
        datos += "Padrón de la parroquia, fila ";
    while (datos.size() < bytes)
        datos.append(char(azar.bounded(256)));
    return datos;
}

QByteArray Comprimido(const QByteArray& datos, compression::ResumenFlujo* resumen = nullptr)
{
    QByteArray salida;
    const auto r = ZlibTool().Comprimir(LectorDe(datos, 1000), EscritorA(salida));
    if (resumen)
        *resumen = r;
    return salida;
}

TEST(ZlibTool, IdaYVueltaConTamanosYCrc)
{
    for (qsizetype bytes : {qsizetype(0), qsizetype(1), qsizetype(3 * 256 * 1024 + 17)}) {
        const QByteArray datos = Muestra(bytes);
        compression::ResumenFlujo ida;
        const QByteArray comprimido = Comprimido(datos, &ida);
        EXPECT_EQ(ida.original, quint64(bytes));
        EXPECT_EQ(ida.comprimido, quint64(comprimido.size()));
        EXPECT_EQ(ida.crc32, quint32(crc32(0, reinterpret_cast<const Bytef*>(datos.constData()), uInt(datos.size()))));

        QByteArray vuelta;
        const auto r = ZlibTool().Descomprimir(LectorDe(comprimido, 333), quint64(comprimido.size()), EscritorA(vuelta));
        EXPECT_EQ(vuelta, datos) << bytes;
        EXPECT_EQ(r.crc32, ida.crc32);
        EXPECT_EQ(r.original, ida.original);
    }
}

TEST(ZlibTool, FlujosMalosSeRechazan)
{
    const QByteArray bueno = Comprimido(Muestra(600000));
    QByteArray danado = bueno;
    danado[danado.size() / 3] = char(danado.at(danado.size() / 3) ^ 0x55);

    struct Caso {
        const char* nombre;
        QByteArray datos;
        quint64 anotado;
    };
    const Caso casos[] = {
        {"cortado", bueno.left(bueno.size() / 2), quint64(bueno.size())},
        {"anotado de menos", bueno, quint64(bueno.size() - 10)},
        {"anotado de más", bueno + QByteArray(10, 'x'), quint64(bueno.size() + 10)},
        {"no es zlib", QByteArray(5000, 'x'), 5000},
        {"un byte cambiado", danado, quint64(danado.size())},
    };
    for (const Caso& caso : casos) {
        QByteArray salida;
        try {
            const auto r = ZlibTool().Descomprimir(LectorDe(caso.datos), caso.anotado, EscritorA(salida));
            // A changed byte that inflate cannot see shows in the CRC.
            const QByteArray esperado = Muestra(600000);
            EXPECT_NE(r.crc32, quint32(crc32(0, reinterpret_cast<const Bytef*>(esperado.constData()),
                                             uInt(esperado.size()))))
                << caso.nombre;
        } catch (const ErrorCompresion& error) {
            EXPECT_NE(error.tipo(), ErrorCompresion::Tipo::Interno) << caso.nombre;
        }
    }
}

TEST(ZlibTool, NivelDentroDeUnoANueve)
{
    ZlibTool compresor;
    EXPECT_EQ(compresor.Nivel(), 1);
    compresor.setNivel(0);
    EXPECT_EQ(compresor.Nivel(), 1);
    compresor.setNivel(12);
    EXPECT_EQ(compresor.Nivel(), 9);
}

// The blocks deflated on several threads make one standard zlib stream:
// zlib's own one-call inflater reads it back whole, at any level and number
// of threads, for inputs that end inside, at and just after a block.
TEST(ZlibTool, LosBloquesParalelosFormanUnFlujoZlibNormal)
{
    constexpr qsizetype kBloque = 128 * 1024;
    for (const qsizetype bytes : {kBloque - 1, kBloque, kBloque + 1, 40 * kBloque + 12345}) {
        const QByteArray datos = Muestra(bytes);
        for (const int nivel : {1, 6, 9}) {
            for (const int hilos : {1, 3}) {
                ZlibTool compresor;
                compresor.setNivel(nivel);
                compresor.setHilos(hilos);
                QByteArray comprimido;
                const auto r = compresor.Comprimir(LectorDe(datos, 100000), EscritorA(comprimido));
                EXPECT_EQ(r.comprimido, quint64(comprimido.size()));
                QByteArray vuelta(datos.size() + 1, Qt::Uninitialized);
                uLongf largo = uLongf(vuelta.size());
                ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(vuelta.data()), &largo,
                                     reinterpret_cast<const Bytef*>(comprimido.constData()), uLong(comprimido.size())),
                          Z_OK)
                    << bytes << " bytes, nivel " << nivel << ", " << hilos << " hilos";
                vuelta.resize(qsizetype(largo));
                EXPECT_EQ(vuelta, datos);
                EXPECT_EQ(r.crc32, quint32(crc32(0, reinterpret_cast<const Bytef*>(datos.constData()), uInt(datos.size()))));
            }
        }
    }
}

// A reader or writer that fails in the middle of a stream of many blocks
// ends the compression with its own error, whatever the threads were doing;
// and a compressor used again after it still makes a sound stream.
TEST(ZlibTool, UnFalloAMitadDeFlujoLlegaAlLlamador)
{
    const QByteArray datos = Muestra(6 * 1024 * 1024);
    for (const bool alLeer : {true, false}) {
        for (const int hilos : {1, 4}) {
            ZlibTool compresor;
            compresor.setHilos(hilos);
            qint64 leidos = 0;
            const ZlibTool::Lector lector = LectorDe(datos);
            const auto leer = [&](char* destino, qint64 maximo) {
                if (alLeer && leidos > 4 * 1024 * 1024)
                    throw std::runtime_error("lectura");
                const qint64 n = lector(destino, maximo);
                leidos += n;
                return n;
            };
            qint64 escritos = 0;
            const auto escribir = [&](const char*, qint64 n) {
                escritos += n;
                if (!alLeer && escritos > 2 * 1024 * 1024)
                    throw std::runtime_error("escritura");
            };
            EXPECT_THROW(compresor.Comprimir(leer, escribir), std::runtime_error) << alLeer << ", " << hilos;
            QByteArray comprimido;
            compresor.Comprimir(LectorDe(datos), EscritorA(comprimido));
            QByteArray vuelta;
            ZlibTool().Descomprimir(LectorDe(comprimido), quint64(comprimido.size()), EscritorA(vuelta));
            EXPECT_EQ(vuelta, datos);
        }
    }
}

// Archives written before by a plain deflate at level 6 keep reading back.
TEST(ZlibTool, UnFlujoDeUnSoloDeflateSeSigueLeyendo)
{
    const QByteArray datos = Muestra(3 * 1024 * 1024 + 7);
    QByteArray comprimido(qsizetype(compressBound(uLong(datos.size()))), Qt::Uninitialized);
    uLongf largo = uLongf(comprimido.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(comprimido.data()), &largo,
                        reinterpret_cast<const Bytef*>(datos.constData()), uLong(datos.size()), 6),
              Z_OK);
    comprimido.resize(qsizetype(largo));
    QByteArray vuelta;
    const auto r = ZlibTool().Descomprimir(LectorDe(comprimido, 4096), quint64(comprimido.size()), EscritorA(vuelta));
    EXPECT_EQ(vuelta, datos);
    EXPECT_EQ(r.original, quint64(datos.size()));
}

} // namespace
