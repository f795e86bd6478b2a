/*
 * Turns the start-up settings into the record of the pages dialog and shows it. startupSettings
 * gathers the program-wide strings, fill writes the record from them, and showAbout gets its
 * address, so the strings must have been filled before show is called. The caption, product name
 * and link get defaults first, which a setting replaces only when it isn't empty.
 */
#include "shell/dialogs/DesertAboutDialog.h"

#include "shell/entry/AppStrings.h"

namespace {

// Rows 1 on: the libraries linked into the program.
const char* const libraryRows[] = {"zlib", "libpng", "libjpeg", "libogg", "libvorbis", "libmpg123"};
static_assert(1 + sizeof libraryRows / sizeof libraryRows[0] <= UxMessageDialog::DIS_INFO_::rowCount,
    "a page button for every library");

} // namespace

const char* const DesertAboutDialog::defaultLink = "http://www.example.com/";

AboutSettings DesertAboutDialog::startupSettings()
{
    AboutSettings settings;
    settings.m_title = appAboutTitle;
    settings.m_link = appLink;
    settings.m_notice = appAboutText;
    settings.m_versionText = appVersionText;
    return settings;
}

void DesertAboutDialog::fill(UxMessageDialog::DIS_INFO_& info, HWND owner, const AboutSettings& settings)
{
    info.m_owner = owner;
    info.m_mode = UxMessageDialog::DIS_INFO_::modePages;
    info.m_flags = 0;
    info.m_productName = "game";
    info.m_productText = "game";
    info.m_caption = "game について";
    info.m_linkAddress = defaultLink;
    const bool titled = settings.m_title.length() > 0;
    if (titled) {
        // Title "A" with version text "ver.1.02 rev.3" gives the caption "A について" and the title
        // line "A ver.1.02 rev.3"; without a title m_titleVersion is not set here.
        info.m_caption = settings.m_title;
        info.m_caption.append(" について");
        info.m_productName = settings.m_title;
        info.m_titleVersion = settings.m_title;
        info.m_titleVersion.append(" ");
        info.m_titleVersion.append(settings.m_versionText);
    }
    if (settings.m_notice.length() > 0) {
        info.m_text = "\n";
        info.m_text.append(settings.m_notice);
        info.m_text.append("\n");
    }
    if (settings.m_link.length() > 0)
        info.m_linkAddress = settings.m_link;
    // Row 0 is the game's own; the six libraries follow in rows 1 to 6.
    info.setLicense(0, titled ? "本体" : "game", info.m_text.text());
    int row = 1;
    for (const char* library : libraryRows)
        info.setLicense(row++, library, nullptr);
}

void DesertAboutDialog::show(HWND owner)
{
    UxMessageDialog::DIS_INFO_ info;
    fill(info, owner, startupSettings());
    UxMessageDialog::showAbout(&info);
}
