#pragma once
// Loading a component library by class identifier.
//
//     auto zip = orv::component::create_object<kastrel::_Compactar>("Kastrel.Compactar");
//
// A class identifier names a shared library in the program's folder
// (QCoreApplication::applicationDirPath(), or the folder set with
// setLibraryFolder) and the library's exported C factory, which is called with
// the identifier.  A library, once loaded, stays loaded for the rest of the
// process, so its module state lives as long as the program.
#include <QString>
#include <memory>
#include <stdexcept>

namespace orv::component {

// Thrown when the class identifier is unknown, the library file is missing or
// cannot be loaded, its factory cannot be found, or the factory refuses the
// identifier.  what() names the class, the file and the loader's reason.
class ComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library file and factory symbol a class identifier maps to.
struct ClassEntry {
    QString library;   // file name, e.g. "libkastrel.so"
    QByteArray factory; // extern "C" void* factory(const char* classId)
};

// The entry for classId (case-insensitive), or an empty entry when unknown.
ClassEntry lookup(const QString& classId);

// The folder libraries are loaded from: the program's folder unless
// overridden (tests point it at the build's bin folder).  An empty folder
// restores the default.
QString libraryFolder();
void setLibraryFolder(const QString& folder);

// Creates a new object of classId; the caller owns it and must cast it to the
// class's interface.  Throws ComponentError on any failure (never nullptr).
void* create_object(const QString& classId);

// Typed form: the object as a T owned by a unique_ptr (T has a virtual
// destructor, so the object is released by its own library).
template <class T>
std::unique_ptr<T> create_object(const QString& classId) {
    return std::unique_ptr<T>(static_cast<T*>(create_object(classId)));
}

} // namespace orv::component
