#pragma once

#include <optional>

namespace db {
class Connection;
}
namespace PVAPI {
struct cInfoConfiguracion;
}

namespace addins {

// What every add-in object works on, given once by the program: its three
// connections and the run's shared configuration. The object keeps the
// references; the program's context that holds them outlives every add-in
// object (the program destroys the add-in objects before the connections).
struct ContextoComplemento {
    db::Connection& conLocal;
    db::Connection& conInformes;
    db::Connection& conContabilidad;
    PVAPI::cInfoConfiguracion& objInfoConfig;
};

// Root of every add-in object: what "create a new object by class name"
// hands back before the caller narrows it to the add-in's class.
//
// An add-in's commands are grouped by capability (records, documents,
// reports, import, links...): small abstract interfaces, each declared with
// the add-in that has it. An add-in class derives from its root (cGestPar,
// cVodidazaz...) and from the capabilities it implements; the program asks an
// object for a capability with Capacidad<I>().
class Complemento {
public:
    Complemento() = default;
    Complemento(const Complemento&) = delete;
    Complemento& operator=(const Complemento&) = delete;
    // Out of line, so the type has one home: objects made inside a plugin are
    // narrowed by the program with dynamic_cast.
    virtual ~Complemento();

    // Gives the object its context; the program does it right after making
    // the object (HostComplementos::CrearObjeto with a context), before any
    // other call.
    void Conectar(const ContextoComplemento& contexto);
    bool Conectado() const { return m_contexto.has_value(); }
    // The context given; VB error 91 when none was.
    const ContextoComplemento& Contexto() const;

    // The capability I of this object, or null when its add-in has not got it.
    template <class I>
    I* Buscar()
    {
        return dynamic_cast<I*>(this);
    }
    // The same for a call: VB error 438 ("El objeto no admite esta propiedad
    // o método") when the add-in has not got it.
    template <class I>
    I& Capacidad()
    {
        if (I* capacidad = Buscar<I>())
            return *capacidad;
        SinCapacidad();
    }

protected:
    // The context's members, for the add-in's own code.
    db::Connection& conLocal() const { return Contexto().conLocal; }
    db::Connection& conInformes() const { return Contexto().conInformes; }
    db::Connection& conContabilidad() const { return Contexto().conContabilidad; }
    PVAPI::cInfoConfiguracion& objInfoConfig() const { return Contexto().objInfoConfig; }

private:
    [[noreturn]] static void SinCapacidad();

    std::optional<ContextoComplemento> m_contexto;
};

} // namespace addins
