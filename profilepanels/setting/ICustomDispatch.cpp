#include "profilepanels/setting/ICustomDispatch.h"

HRESULT ICustomDispatch::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_NOINTERFACE;
    *out = nullptr;
    if (iid != IID_IDispatch) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    (void)AddRef();
    return S_OK;
}

ULONG ICustomDispatch::AddRef() { return ++m_references; }

// The object belongs to its owner, so 0 frees nothing; an unbalanced release does not wrap the
// count round to a huge number.
ULONG ICustomDispatch::Release() {
    if (m_references > 0) --m_references;
    return m_references;
}

HRESULT ICustomDispatch::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }

HRESULT ICustomDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT ICustomDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return S_OK; }

HRESULT ICustomDispatch::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) { return S_OK; }
