#include "BaseParroquia.h"

#include "stores/MensajeStore.h"

namespace {

using MensajeStoreTest = BaseParroquia;

// Sender, addressee and text of a message; nothing for a message, or its
// type, that is gone.
TEST_F(MensajeStoreTest, WhatTheDetailPaneShows)
{
    exec({"INSERT INTO TipoMensaje (IDTipoMensaje, Codigo) VALUES (3, 'Nota')",
          "INSERT INTO Mensaje (IDMensaje, Remitente, Destinatario, Descripcion, CodTipoMensaje) VALUES "
          "(7, 'Parroquia', 'Obispado', 'Libros de 1950', 3), (8, 'Parroquia', 'Cáritas', 'Colecta', 4)"});
    const MensajeStore mensajes(con);
    const std::optional<InfoMensaje> info = mensajes.Info(7);
    ASSERT_TRUE(info);
    EXPECT_EQ(QStringList({info->Remitente, info->Destinatario, info->Descripcion}),
              (QStringList{"Parroquia", "Obispado", "Libros de 1950"}));
    EXPECT_FALSE(mensajes.Info(8));
    EXPECT_FALSE(mensajes.Info(9));
}

} // namespace
