// The module's resources: a reader of the .res format that the resource
// compiler writes, and parsers of the resource types the program loads.
//
// The module's resources are the .res blob linked into the executable.
// Everything here checks bounds on every field: a damaged blob or resource
// never crashes, it yields "not found" (an empty optional or a null pointer).
// Texts come out as UTF-8, this platform's ANSI code page.
//
// Not thread-safe: resources are read on the main thread, as the program
// and its framework do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win32::res {

// Resource types by their ordinals.
inline constexpr uint16_t kTypeCursor = 1;
inline constexpr uint16_t kTypeBitmap = 2;
inline constexpr uint16_t kTypeIcon = 3;
inline constexpr uint16_t kTypeMenu = 4;
inline constexpr uint16_t kTypeDialog = 5;
inline constexpr uint16_t kTypeString = 6;
inline constexpr uint16_t kTypeAccelerator = 9;
inline constexpr uint16_t kTypeRcData = 10;
inline constexpr uint16_t kTypeGroupIcon = 14;
inline constexpr uint16_t kTypeVersion = 16;
inline constexpr uint16_t kTypeToolbar = 241;  // the framework's toolbar record

// A resource type or name, or one of the name-or-ordinal fields of a dialog
// template: a 16-bit ordinal, or a string (UTF-8). A dialog field that is
// absent (a single zero word) is a string that is empty.
struct Id {
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    std::string name;

    Id() = default;
    Id(uint16_t value) : isOrdinal(true), ordinal(value) {}  // NOLINT: ids read as numbers
    static Id Named(std::string_view text);
    // From a Win32 name argument: MAKEINTRESOURCE(n), "#n", or a name.
    static Id FromWin32(const char* name);

    bool empty() const { return !isOrdinal && name.empty(); }
    // Resource names match as Win32 matches them: ordinals by value, names
    // without regard to (ASCII) case.
    bool Matches(const Id& other) const;
    friend bool operator==(const Id&, const Id&) = default;
};

// One record of a .res file.
struct Entry {
    Id type;
    Id name;
    uint16_t language = 0;
    uint16_t memoryFlags = 0;
    uint32_t dataVersion = 0;
    uint32_t version = 0;
    uint32_t characteristics = 0;
    std::span<const uint8_t> data;
};

// Walks a .res blob and returns its records in file order, the empty
// record that opens the format included. A damaged record ends the walk:
// the records before it are kept, nothing after it can be located.
std::vector<Entry> ParseResFile(std::span<const uint8_t> blob);

// The module's resources. The executable attaches its own at start-up, as a
// Windows module carries them (the blob stays where it is, for the life of
// the process); until then the module has none. SetModuleResources
// installs a copy of another blob in their place (tests);
// ResetModuleResources goes back to the attached ones. Each invalidates the
// entries and data handed out.
void AttachModuleResources(std::span<const uint8_t> blob);
void SetModuleResources(const void* data, size_t size);
void ResetModuleResources();
std::span<const Entry> ModuleEntries();
// The blob itself, as attached or installed.
std::span<const uint8_t> ModuleBlob();

// The first record of the module with this type and name; with a language,
// only a record of that language. Null when there is none.
const Entry* Find(const Id& type, const Id& name);
const Entry* Find(const Id& type, const Id& name, uint16_t language);

// UTF-16 as the resource format stores it, to UTF-8 (a lone surrogate
// becomes U+FFFD).
std::string Utf16ToUtf8(std::u16string_view text);

// --- String tables ---------------------------------------------------------

// One block of a string table: sixteen counted strings, ids 16(n-1) to
// 16(n-1)+15 for block n.
std::optional<std::array<std::u16string, 16>> ParseStringBlock(std::span<const uint8_t> data);
// String `id` of the module's table. An empty string is not found, as for
// LoadString.
std::optional<std::u16string> FindString(uint32_t id);
std::optional<std::string> LoadStringUtf8(uint32_t id);

// --- Menus -----------------------------------------------------------------

struct MenuItem {
    std::string text;
    uint16_t id = 0;        // 0 for a pop-up
    uint16_t flags = 0;     // as stored (MF_* values)
    bool grayed = false;    // MF_GRAYED
    bool disabled = false;  // MF_DISABLED
    bool checked = false;   // MF_CHECKED
    bool separator = false;
    bool popup = false;
    bool end = false;             // last item of its menu
    std::vector<MenuItem> items;  // of a pop-up
};

// A menu template (the standard form, version 0) as its tree of items.
std::optional<std::vector<MenuItem>> ParseMenu(std::span<const uint8_t> data);
std::optional<std::vector<MenuItem>> LoadMenuTemplate(const Id& name);

// --- Accelerators ----------------------------------------------------------

struct Accelerator {
    uint8_t flags = 0;  // fVirt: FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT, 0x80 on the last
    uint16_t key = 0;
    uint16_t cmd = 0;
};

// The entries of an accelerator table, up to and including the one marked last.
std::optional<std::vector<Accelerator>> ParseAccelerators(std::span<const uint8_t> data);
std::optional<std::vector<Accelerator>> LoadAcceleratorTable(const Id& name);

// --- Dialogs ---------------------------------------------------------------

struct DialogControl {
    uint32_t helpId = 0;  // DIALOGEX only
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;  // a DIALOG control's id is 16 bits: -1 reads 0xFFFF
    Id windowClass;   // ordinal: 0x80 button, 0x81 edit, 0x82 static ...
    Id text;          // ordinal: a resource, e.g. the icon of an SS_ICON static
    std::vector<uint8_t> creationData;
};

struct DialogTemplate {
    bool extended = false;  // DIALOGEX
    uint32_t helpId = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    Id menu;
    Id windowClass;
    std::string caption;
    bool hasFont = false;  // DS_SETFONT (or DS_SHELLFONT)
    uint16_t pointSize = 0;
    uint16_t weight = 0;  // DIALOGEX only
    bool italic = false;  // DIALOGEX only
    uint8_t charset = 0;  // DIALOGEX only
    std::string face;
    std::vector<DialogControl> controls;
};

std::optional<DialogTemplate> ParseDialog(std::span<const uint8_t> data);
std::optional<DialogTemplate> LoadDialogTemplate(const Id& name);

// --- Icons and bitmaps -----------------------------------------------------

struct IconDirEntry {
    uint8_t width = 0;  // 0 means 256
    uint8_t height = 0;
    uint8_t colorCount = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t bytes = 0;
    uint16_t id = 0;  // the RT_ICON resource holding the image
};

std::optional<std::vector<IconDirEntry>> ParseIconGroup(std::span<const uint8_t> data);
// The entry that best fits a cx x cy icon: the nearest size, then the most colours.
const IconDirEntry* PickIcon(std::span<const IconDirEntry> entries, int cx, int cy);

// The header of a device-independent bitmap (the BITMAPINFOHEADER family).
struct DibInfo {
    int32_t width = 0;
    int32_t height = 0;  // as stored: an icon's counts the mask too; negative is top-down
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    std::vector<uint32_t> colors;  // 0x00RRGGBB, the colour table in order
    size_t bitsOffset = 0;         // of the pixels, from the header's start
    size_t bitsSize = 0;           // of the colour pixels (an icon's mask follows them)
};

// `icon`: the DIB of an RT_ICON image, whose height counts the AND mask too.
std::optional<DibInfo> ParseDib(std::span<const uint8_t> data, bool icon);

// Pixels top-down, 0xAARRGGBB. An icon's masked pixels are 0 (transparent).
struct Image {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// An RT_ICON image: colour bits and AND mask (or a 32-bit image's alpha).
std::optional<Image> DecodeIconImage(std::span<const uint8_t> data);
// An RT_BITMAP resource (a DIB without its file header); opaque.
std::optional<Image> DecodeBitmap(std::span<const uint8_t> data);
// The image of icon group `group` that best fits a size x size icon.
std::optional<Image> LoadIconImage(const Id& group, int size);

// --- Version block ---------------------------------------------------------

struct FixedFileInfo {
    uint32_t signature = 0;  // 0xFEEF04BD
    uint32_t structVersion = 0;
    uint32_t fileVersionMs = 0, fileVersionLs = 0;
    uint32_t productVersionMs = 0, productVersionLs = 0;
    uint32_t flagsMask = 0;
    uint32_t flags = 0;
    uint32_t os = 0;
    uint32_t type = 0;
    uint32_t subtype = 0;
    uint32_t dateMs = 0, dateLs = 0;
};

struct VersionStringTable {
    std::string key;  // language and code page in hex, e.g. "041104B0"
    std::vector<std::pair<std::string, std::string>> values;  // in order
};

struct VersionInfo {
    bool hasFixed = false;
    FixedFileInfo fixed;
    std::vector<VersionStringTable> stringTables;
    std::vector<std::pair<uint16_t, uint16_t>> translations;  // (language, code page)
};

std::optional<VersionInfo> ParseVersion(std::span<const uint8_t> data);
std::optional<VersionInfo> LoadVersionInfo(const Id& name = Id(1));

// --- Toolbar ---------------------------------------------------------------

// The framework's toolbar record: version 1, button size, one command per
// item (0 for a separator).
struct Toolbar {
    uint16_t version = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint16_t> items;
};

std::optional<Toolbar> ParseToolbar(std::span<const uint8_t> data);
std::optional<Toolbar> LoadToolbar(const Id& name);

}  // namespace win32::res
