#pragma once
// The script-callable object a hall window hands to the web page it shows, as the page's external
// object. It answers only for IDispatch, counts references without ever freeing itself (it lives
// and dies with its owner), describes no types, and knows no names; an owner derives from it and
// gives GetIDsOfNames and Invoke their vocabulary.
//
//   class PageCalls final : public ICustomDispatch {
//       HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
//       HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
//   };
//   browser->SetExternalObject(&m_pageCalls);   // and SetExternalObject(nullptr) before it goes
#include <cstdint>

#include "platform/ole32/OleAuto.h"

class ICustomDispatch : public IDispatch {
public:
    ICustomDispatch() = default;
    ICustomDispatch(const ICustomDispatch&) = delete;
    ICustomDispatch& operator=(const ICustomDispatch&) = delete;
    virtual ~ICustomDispatch() = default;

    // E_NOINTERFACE for a null out pointer; otherwise *out is cleared and only IID_IDispatch is
    // accepted (IID_IUnknown included is refused).
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    // Never frees; a count already at 0 stays there.
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;                          // E_NOTIMPL
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;  // E_NOTIMPL
    // S_OK and nothing written.
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    // S_OK and nothing done.
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    ULONG ReferenceCount() const { return m_references; }

private:
    ULONG m_references = 0;
};
