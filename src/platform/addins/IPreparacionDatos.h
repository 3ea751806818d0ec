#pragma once

namespace addins {

// Set-up of a newly installed add-in at start-up (donations and parish
// management): the add-in checks, and completes, the data it works on.
// False ends the start-up.
class IPreparacionDatos {
public:
    virtual ~IPreparacionDatos();
    virtual bool DatosSetup() = 0;
};

} // namespace addins
