/*
 * Resolves and records names while a program compiles, with every hash keyed by the lower-case
 * text. Declarations go both into these hashes and into the TfsProgram being built, so a global's
 * or a routine's hash value is also its index in the program's vectors. find searches the current
 * routine scope, then the program's constants, globals and routines, and falls back to findHost,
 * which asks the script. The add methods overwrite hash entries without checking, so checkUnused
 * has to come first. A null scope pointer means the program level.
 */
#include "report/engine/tfsnametable.h"

#include "report/engine/tfserror.h"
#include "report/engine/tfsscript.h"

TfsNameTable::TfsNameTable(TfsScript &script, TfsProgram &program) : m_script(script), m_program(program) {}

// Inside a routine only its own locals and constants count as taken, so a local may hide a global
// or routine of the same name. At program level all three program hashes are checked, and host
// names are never checked.
void TfsNameTable::checkUnused(const QString &key, const TfsToken &at, const TfsRoutineScope *scope) const
{
    const bool taken = scope ? (scope->locals.contains(key) || scope->constants.contains(key))
                             : (m_globals.contains(key) || m_routines.contains(key) || m_globalConstants.contains(key));
    if (taken)
        throw TfsError(QStringLiteral("Tanıtıcı yeniden tanımlandı: '%1'").arg(at.text), at.line, at.column);
}

void TfsNameTable::addVariable(const TfsToken &name, const QVariant &init, TfsRoutineScope *scope)
{
    const QString key = name.text.toLower();
    if (scope) {
        // The slot is slotCount before the increment, and the initial value is pushed at the same
        // position, so slotInit stays index-aligned with the slots handed out.
        scope->locals.insert(key, scope->routine->slotCount++);
        scope->routine->slotInit.push_back(init);
    } else {
        // The index is the size of globalNames before the push, so it addresses both globalNames
        // and globalInit. The stored name keeps its written case, while the key is lower case.
        m_globals.insert(key, int(m_program.globalNames.size()));
        m_program.globalNames.push_back(name.text);
        m_program.globalInit.push_back(init);
    }
}

// A constant keeps only its value and gets no slot.
void TfsNameTable::addConstant(const QString &key, const QVariant &value, TfsRoutineScope *scope)
{
    (scope ? scope->constants : m_globalConstants).insert(key, value);
}

int TfsNameTable::addRoutine(const QString &name, bool isFunction)
{
    // The index is read before emplace_back, so it addresses the new routine. Registering it here
    // makes the routine visible to find from now on, including inside its own body.
    const int index = int(m_program.routines.size());
    m_program.routines.emplace_back();
    m_routines.insert(name.toLower(), index);
    TfsRoutine &r = m_program.routines.back();
    r.name = name;
    r.isFunction = isFunction;
    return index;
}

bool TfsNameTable::isVariableOrRoutine(const QString &key) const
{
    // Constants do not count. The key is not folded here, so callers pass it in lower case.
    return (m_scope && m_scope->locals.contains(key)) || m_globals.contains(key) || m_routines.contains(key);
}

TfsName TfsNameTable::find(const QString &key) const
{
    TfsName name;
    // For example, inside a routine with a local "x" and a global "x", find("x") returns
    // Kind::Local with the local's slot.
    if (m_scope) {
        if (auto it = m_scope->locals.constFind(key); it != m_scope->locals.constEnd()) {
            name.kind = TfsName::Kind::Local;
            name.slot = *it;
            return name;
        }
        if (auto it = m_scope->constants.constFind(key); it != m_scope->constants.constEnd()) {
            name.kind = TfsName::Kind::Constant;
            name.value = *it;
            return name;
        }
    }
    if (auto it = m_globalConstants.constFind(key); it != m_globalConstants.constEnd()) {
        name.kind = TfsName::Kind::Constant;
        name.value = *it;
        return name;
    }
    if (auto it = m_globals.constFind(key); it != m_globals.constEnd()) {
        name.kind = TfsName::Kind::Global;
        name.slot = *it;
        return name;
    }
    if (auto it = m_routines.constFind(key); it != m_routines.constEnd()) {
        // The vector does not grow while a routine's body is compiled
        // (routines are not nested), so the pointer holds for the parse of
        // the call.
        name.kind = TfsName::Kind::Routine;
        name.slot = *it;
        name.routine = &m_program.routines[size_t(*it)];
        return name;
    }
    // When the host does not know the name either, the result keeps Kind::Unknown.
    return findHost(key);
}

TfsName TfsNameTable::findHost(const QString &key) const
{
    const TfsScript::Symbol s = m_script.findHost(key);
    TfsName name;
    switch (s.kind) {
    case TfsScript::Symbol::Kind::None:
        // The default TfsName is returned, with Kind::Unknown.
        return name;
    case TfsScript::Symbol::Kind::Global:
        name.kind = TfsName::Kind::HostGlobal;
        return name;
    case TfsScript::Symbol::Kind::Routine:
        name.kind = TfsName::Kind::HostRoutine;
        // Points into the routines of the script that owns the symbol, not into the program being
        // built.
        name.routine = &s.script->m_program->routines[size_t(s.index)];
        return name;
    case TfsScript::Symbol::Kind::Host:
        // Only host entries go on to the second switch, which reads s.entry.
        break;
    }
    switch (s.entry->kind) {
    case TfsHostEntry::Kind::Function:
        name.kind = TfsName::Kind::HostFunction;
        break;
    case TfsHostEntry::Kind::Macro:
        name.kind = TfsName::Kind::HostMacro;
        break;
    case TfsHostEntry::Kind::Variable:
        name.kind = TfsName::Kind::HostVariable;
        // A variable with a getter and no setter is read-only; one with no getter is writable.
        name.writable = !s.entry->getter || s.entry->setter;
        break;
    default:
        name.kind = TfsName::Kind::HostOther;
        break;
    }
    // The argument counts are copied for every kind of host entry, variables included.
    name.minArgs = s.entry->minArgs;
    name.maxArgs = s.entry->maxArgs;
    return name;
}
