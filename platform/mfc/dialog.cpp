// CDialog: a modal box built from its dialog template and run by the host
// (caption, static texts, the icon, the buttons); the button that ends it
// comes back as a command through the dialog's message map.
#include <optional>
#include <string>

#include "afximpl.h"
#include "host/host.h"
#include "win32/res_reader.h"

namespace {

constexpr uint16_t kButtonClass = 0x80;
constexpr uint16_t kStaticClass = 0x82;
// The kind of a control shares its style word with flag bits, so it is masked out before
// comparing.
constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kButtonTypeMask = 0x0F;

// A control's text as shown: "&" marks the mnemonic and "&&" is an ampersand,
// unless the static says SS_NOPREFIX.
std::string ShownText(const std::string& text, bool noPrefix) {
    if (noPrefix) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // "&Open" becomes "Open", "A && B" becomes "A & B", and a lone "&" at the end
            // vanishes.
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&';
            ++i;
            if (i < text.size() && text[i] != '&') out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// A class given by name does not match, so DoModal leaves such a control out.
bool IsClass(const win32::res::DialogControl& c, uint16_t ordinal) {
    return c.windowClass.isOrdinal && c.windowClass.ordinal == ordinal;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)),
      m_pParentWnd(pParentWnd),
      m_nModalResult(-1),
      m_bEnded(FALSE) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (m_lpszTemplateName == nullptr) return -1;
    // The template from the module, as MFC finds it, then read by USER32's parser.
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG);
    if (hResource == nullptr) return -1;
    const auto* bytes =
        static_cast<const uint8_t*>(::LockResource(::LoadResource(hInst, hResource)));
    if (bytes == nullptr) return -1;
    std::optional<win32::res::DialogTemplate> tmpl =
        win32::res::ParseDialog({bytes, ::SizeofResource(hInst, hResource)});
    if (!tmpl) return -1;

    host::DialogContent content;
    content.caption = tmpl->caption;
    content.cancelId = IDCANCEL;
    host::Icon icon;
    for (const win32::res::DialogControl& control : tmpl->controls) {
        if (IsClass(control, kStaticClass)) {
            if ((control.style & kStaticTypeMask) == SS_ICON) {
                std::optional<win32::res::Image> image =
                    win32::res::LoadIconImage(control.text, ::GetSystemMetrics(SM_CXICON));
                if (image && content.icon == nullptr) {
                    icon.width = image->width;
                    icon.height = image->height;
                    icon.argb = std::move(image->argb);
                    content.icon = &icon;
                }
            } else if (!control.text.isOrdinal) {
                content.lines.push_back(
                    ShownText(control.text.name, (control.style & SS_NOPREFIX) != 0));
            }
        } else if (IsClass(control, kButtonClass)) {
            const DWORD type = control.style & kButtonTypeMask;
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
            host::DialogContent::Button button;
            button.id = static_cast<int>(control.id);
            button.text = control.text.isOrdinal ? "" : ShownText(control.text.name, false);
            button.isDefault = type == BS_DEFPUSHBUTTON;
            content.buttons.push_back(std::move(button));
        }
    }

    m_nModalResult = -1;
    m_bEnded = FALSE;
    OnInitDialog();
    while (!m_bEnded) {
        const int nID = host::Current().ShowDialog(content);
        if (nID == -1) return -1;
        // The button's command, as the dialog's window would have received it.
        if (!OnCmdMsg(static_cast<UINT>(nID), CN_COMMAND, nullptr, nullptr)) EndDialog(nID);
    }
    return m_nModalResult;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// Both directions run the same DoDataExchange; the flag held in `dx` tells them apart.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

// Only records the result. DoModal's loop sees it once the handler has returned, so code after
// this call still runs.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = TRUE;
}

void CDialog::OnOK() {
    // Data is saved before the dialog ends; a FALSE here would keep it open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

// Skips UpdateData, so cancelling starts no exchange.
void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
