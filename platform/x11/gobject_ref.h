#pragma once

// Ownership helpers for the GLib objects the accessibility bus hands out, so
// that every early return drops what it was given. Include after the GLib
// headers.

namespace platform::gobject {

// Holds one reference and drops it when it goes.
template <typename T> struct Ref {
    T *p = nullptr;
    explicit Ref(T *ptr) : p(ptr) { }
    ~Ref()
    {
        if (p)
            g_object_unref(p);
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
};

template <typename T> void unref(T *object)
{
    if (object)
        g_object_unref(object);
}

// Frees an error a call reported and clears it for the next call.
inline void dropError(GError *&error)
{
    if (error) {
        g_error_free(error);
        error = nullptr;
    }
}

} // namespace platform::gobject
