/*
 * Gives each popup its client viewport: both onCreated slots call makeClient with their own client
 * class, and it builds the client on the popup's handle, stores it and shows it.
 */
#include "engine/viewport/FCPopupViewport.h"

#include "core/Diagnostic.h"

#include <new>

template<class Client> void UxPopupWindow::makeClient()
{
    FCString name(m_name.text());
    name.append("Client");
    Client* client = new (std::nothrow) Client(m_handle, name, 0, 0, m_clientWidth, m_clientHeight);
    if (client == nullptr)
        throw NotEnoughMemoryException("FCPopupViewport - onCreated");
    // Stored before its window is made, so the popup's destructor frees the client whatever create
    // answers.
    m_client = client;
    client->create(SW_SHOWNORMAL);
}

FCPopupViewport::~FCPopupViewport() = default;

void FCPopupViewport::onCreated()
{
    makeClient<FCViewport>();
}

FCPopupViewport24::~FCPopupViewport24() = default;

void FCPopupViewport24::onCreated()
{
    makeClient<FCViewport24>();
}
