#pragma once
// What a name means while a program is compiled.
//
// Pascal resolves names as they are read, so the table grows with the text:
// a routine sees the globals, constants and routines declared before it, and
// itself. Inside a routine its locals and local constants come first; then
// the program's constants, globals and routines; then the host names of the
// script and its parents. The table keeps the program's side (it adds the
// globals and routines to the program being built) and asks the script for
// the host side, so the parsers never reach into the script.
//
// The routine scope is set only while the routine's body is compiled: the
// default values and types of its header still see the program's names only.
#include "report/engine/tfsnode.h"
#include "report/engine/tfstoken.h"

#include <QHash>
#include <QString>
#include <QVariant>

class TfsScript;

// The names of one routine being compiled.
struct TfsRoutineScope
{
    TfsRoutine *routine = nullptr;
    int routineIndex = -1;
    QHash<QString, int> locals;  // lower-case name: frame slot
    QHash<QString, QVariant> constants;
};

// What a name stands for.
struct TfsName
{
    enum class Kind {
        Unknown,
        Constant,      // value
        Local,         // slot of the routine's frame
        Global,        // slot of the program's globals
        Routine,       // slot = index of a routine of this program; routine
        HostGlobal,    // a global of a parent script's program
        HostRoutine,   // routine of a parent script's program
        HostFunction,  // minArgs, maxArgs
        HostMacro,     // minArgs, maxArgs
        HostVariable,  // writable
        HostOther,     // a host constant or object
    };
    Kind kind = Kind::Unknown;
    QVariant value;
    int slot = -1;
    const TfsRoutine *routine = nullptr;
    int minArgs = 0;
    int maxArgs = 0;  // -1: any number
    bool writable = false;
};

class TfsNameTable
{
public:
    // Globals and routines are added to `program`.
    TfsNameTable(TfsScript &script, TfsProgram &program);

    // Raises TfsError when the name is taken in the scope (null: the
    // program's scope).
    void checkUnused(const QString &key, const TfsToken &at, const TfsRoutineScope *scope) const;
    // A variable of the scope with its initial value.
    void addVariable(const TfsToken &name, const QVariant &init, TfsRoutineScope *scope);
    void addConstant(const QString &key, const QVariant &value, TfsRoutineScope *scope);
    // A new routine of the program; returns its index.
    int addRoutine(const QString &name, bool isFunction);

    // The routine whose body is being compiled; null in the main block.
    void setRoutineScope(TfsRoutineScope *scope) { m_scope = scope; }
    const TfsRoutineScope *routineScope() const { return m_scope; }

    // The name in every scope, innermost first (true and false excepted:
    // they are the expression parser's).
    TfsName find(const QString &key) const;
    // The host names only (script bindings, then the parents').
    TfsName findHost(const QString &key) const;
    // A local, global or routine of the program: such a name hides the
    // statements Exit, Break and Continue.
    bool isVariableOrRoutine(const QString &key) const;

private:
    TfsScript &m_script;
    TfsProgram &m_program;
    QHash<QString, int> m_routines;
    QHash<QString, int> m_globals;
    QHash<QString, QVariant> m_globalConstants;
    TfsRoutineScope *m_scope = nullptr;
};
