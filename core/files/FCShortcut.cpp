#include "core/files/FCShortcut.h"

FCShortcut::FCShortcut()
    : m_link(nullptr)
    , m_file(nullptr)
{
    init();
}

FCShortcut::~FCShortcut()
{
    release();
}

void FCShortcut::init()
{
    HRESULT result = CoInitialize(nullptr);
    if (result == E_UNEXPECTED || result == E_OUTOFMEMORY || result == E_INVALIDARG)
        return;
    // A thread of the multithreaded apartment refuses the single-threaded one; joining its
    // own apartment again is counted like any other initialisation, so that one
    // CoUninitialize is owed whichever way COM came up.
    if (result == RPC_E_CHANGED_MODE)
        result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(result))
        return;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
            reinterpret_cast<void**>(&m_link)))) {
        m_link = nullptr;
        CoUninitialize();   // nothing is held that needs COM
        return;
    }
    if (FAILED(m_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&m_file))))
        m_file = nullptr;
}

void FCShortcut::release()
{
    if (m_file != nullptr) {
        m_file->Release();
        m_file = nullptr;
    }
    if (m_link != nullptr) {
        m_link->Release();
        m_link = nullptr;
        CoUninitialize();
    }
}

bool FCShortcut::load(const char* path)
{
    if (m_link == nullptr || m_file == nullptr || path == nullptr)
        return false;
    WCHAR widePath[MAX_PATH] = {};
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0)
        return false;
    return SUCCEEDED(m_file->Load(widePath, STGM_READ)) && SUCCEEDED(m_link->Resolve(nullptr, SLR_UPDATE));
}

bool FCShortcut::getPath(FCString& out)
{
    if (m_link == nullptr)
        return false;
    char target[510] = {};
    if (m_link->GetPath(target, sizeof target, nullptr, 0) != S_OK || target[0] == 0)
        return false;
    out = target;
    return true;
}
