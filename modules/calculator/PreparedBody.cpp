/*
 * Keeps one muParser parser with its body text, settings generation and variable count: SetBody
 * records them, Fits and IsStale compare them, and Evaluate runs the body.
 */
#include "PreparedBody.h"
#include "CalcArithmetic.h"

namespace {

const WCHAR RefusedName[] = L"Name the body may not read";

} // namespace

void CPreparedBody::SetBody(LPCWSTR expression, UINT settingsGeneration, size_t variableCount)
{
    // The factory is set before the expression, so names the parser finds undefined in the body
    // become this body's cells or fail when refused.
    m_parser.SetVarFactory(CreateOwnVariable, this);
    m_parser.SetExpr(expression);
    m_expression = expression;
    m_settingsGeneration = settingsGeneration;
    m_variableCount = variableCount;
}

bool CPreparedBody::Fits(LPCWSTR expression, UINT settingsGeneration, size_t variableCount) const
{
    return !IsStale(settingsGeneration, variableCount) && m_expression == expression;
}

bool CPreparedBody::IsStale(UINT settingsGeneration, size_t variableCount) const
{
    return settingsGeneration != m_settingsGeneration || variableCount != m_variableCount;
}

double CPreparedBody::Evaluate()
{
    for (auto& cell : m_ownVariables)
        *cell = 0;
    // The flag clears in the destructor, so an exception from Eval still leaves the body idle.
    struct CBusyScope {
        bool& busy;
        explicit CBusyScope(bool& flag) : busy(flag) { busy = true; }
        ~CBusyScope() { busy = false; }
    } scope(m_busy);
    return m_parser.Eval();
}

double* CPreparedBody::CreateOwnVariable(const wchar_t* name, void* body)
{
    CPreparedBody* self = static_cast<CPreparedBody*>(body);
    for (int i = 0; i < (int)self->m_refusedNames.GetSize(); ++i) {
        if (self->m_refusedNames[i] == name)
            throw CCalcFault(RefusedName);
    }
    // Cells are held by pointer, so the address given to the parser stays valid when the vector
    // grows.
    self->m_ownVariables.emplace_back(new double(0));
    return self->m_ownVariables.back().get();
}
