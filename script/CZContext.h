#pragma once
// The call frame that statements, expressions and built-ins receive. Copied by value; a copy
// keeps the origin of the context it was copied from.
class CZClass;
class CZFuncList;
class CZScope;
class CZScript;

class CZContext {
public:
    CZContext(CZScript* script, CZScope* scope, CZClass* thisObject)
        : m_script(script), m_scope(scope), m_this(thisObject), m_origin(this) {}
    CZContext(const CZContext&) = default;
    CZContext& operator=(const CZContext&) = default;

    CZScript* GetScript() const { return m_script; }
    CZScope* GetScope() const { return m_scope; }
    CZClass* GetThis() const { return m_this; }
    const CZContext* GetOrigin() const { return m_origin; }
    // The script's function list; null without a script.
    CZFuncList* GetFuncList() const;

    void SetScope(CZScope* scope) { m_scope = scope; }
    void SetThis(CZClass* thisObject) { m_this = thisObject; }

private:
    CZScript* m_script;
    CZScope* m_scope;
    CZClass* m_this;
    const CZContext* m_origin;
};
