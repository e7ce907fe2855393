// Parsers of the template resources: string tables, menus, accelerators,
// dialogs, the version block and the framework's toolbar record.
#include "win32/res_reader.h"

#include "res_bytes.h"

namespace win32::res {
namespace {

using detail::ByteReader;

template <typename T, typename Parse>
std::optional<T> LoadAndParse(uint16_t type, const Id& name, Parse parse) {
    const Entry* e = Find(Id(type), name);
    if (!e) return std::nullopt;
    return parse(e->data);
}

// --- Menus ---

constexpr uint16_t kMenuGrayed = 0x0001;
constexpr uint16_t kMenuDisabled = 0x0002;
constexpr uint16_t kMenuChecked = 0x0008;
constexpr uint16_t kMenuPopup = 0x0010;
constexpr uint16_t kMenuEnd = 0x0080;
constexpr uint16_t kMenuSeparator = 0x0800;
// Deeper nesting than any real menu has: the mark of a damaged template.
constexpr int kMaxMenuDepth = 16;

bool ParseMenuItems(ByteReader& r, int depth, std::vector<MenuItem>* out) {
    if (depth > kMaxMenuDepth) return false;
    while (true) {
        MenuItem item;
        item.flags = r.U16();
        item.popup = item.flags & kMenuPopup;
        if (!item.popup) item.id = r.U16();
        item.text = Utf16ToUtf8(r.WString());
        if (!r.ok()) return false;
        item.grayed = item.flags & kMenuGrayed;
        item.disabled = item.flags & kMenuDisabled;
        item.checked = item.flags & kMenuChecked;
        item.end = item.flags & kMenuEnd;
        // The compiler writes a separator as an item with no id and no text.
        item.separator =
            (item.flags & kMenuSeparator) || (!item.popup && item.id == 0 && item.text.empty());
        if (item.popup && !ParseMenuItems(r, depth + 1, &item.items)) return false;
        bool last = item.end;
        out->push_back(std::move(item));
        if (last) return true;
    }
}

// --- Dialogs ---

constexpr uint32_t kDialogSetFont = 0x40;

// The styles of a dialog or of one of its controls, as its template lays
// them out: DIALOGEX's help id, extended style, then style; DIALOG's style,
// then extended style.
template <typename T>
void ReadStyles(ByteReader& r, bool extended, T* t) {
    if (extended) {
        t->helpId = r.U32();
        t->exStyle = r.U32();
        t->style = r.U32();
    } else {
        t->style = r.U32();
        t->exStyle = r.U32();
    }
}

// Its place and size, in dialog units.
template <typename T>
void ReadPlace(ByteReader& r, T* t) {
    t->x = r.S16();
    t->y = r.S16();
    t->cx = r.S16();
    t->cy = r.S16();
}

void ReadControlCreationData(ByteReader& r, bool extended, DialogControl* c) {
    uint16_t count = r.U16();
    // A DIALOG item's count includes its own word; a DIALOGEX item's does not.
    if (!extended) count = count >= 2 ? static_cast<uint16_t>(count - 2) : 0;
    auto bytes = r.Bytes(count);
    c->creationData.assign(bytes.begin(), bytes.end());
}

// --- Version block ---

// One node of the version block: wLength, wValueLength, wType, a key, its
// value, then child nodes, each on a 32-bit boundary.
struct VersionNode {
    size_t start = 0;
    size_t end = 0;
    uint16_t valueLength = 0;
    uint16_t type = 0;  // 1: text, value_length in characters
    std::u16string key;
    size_t value = 0;
    size_t children = 0;
};

std::optional<VersionNode> ReadVersionNode(std::span<const uint8_t> data, size_t pos,
                                           size_t limit) {
    ByteReader r(data.first(limit), pos);
    VersionNode n;
    n.start = pos;
    uint16_t length = r.U16();
    n.valueLength = r.U16();
    n.type = r.U16();
    if (!r.ok() || length < 6 || length > limit - pos) return std::nullopt;
    n.end = pos + length;
    ByteReader in(data.first(n.end), r.pos());
    n.key = in.WString();
    in.AlignTo4();
    if (!in.ok()) return std::nullopt;
    n.value = in.pos();
    size_t valueBytes = n.type == 1 ? size_t{n.valueLength} * 2 : n.valueLength;
    if (valueBytes > n.end - n.value) valueBytes = n.end - n.value;
    n.children = n.value + valueBytes;
    n.children += (4 - n.children % 4) % 4;
    return n;
}

// Calls visit(child) for each child node; false when one is damaged.
template <typename Visit>
bool ForEachChild(std::span<const uint8_t> data, const VersionNode& parent, Visit visit) {
    size_t pos = parent.children;
    while (pos + 6 <= parent.end) {
        auto child = ReadVersionNode(data, pos, parent.end);
        if (!child || !visit(*child)) return false;
        pos = child->end + (4 - child->end % 4) % 4;
    }
    return true;
}

// A string's text runs to its node's end whatever its value length says
// (compilers disagree on counting it in characters or bytes).
std::string VersionText(std::span<const uint8_t> data, const VersionNode& n) {
    ByteReader r(data.first(n.end), n.value);
    std::u16string text;
    while (r.remaining() >= 2) {
        char16_t c = static_cast<char16_t>(r.U16());
        if (c == 0) break;
        text.push_back(c);
    }
    return Utf16ToUtf8(text);
}

}  // namespace

// --- String tables ---

std::optional<std::array<std::u16string, 16>> ParseStringBlock(std::span<const uint8_t> data) {
    ByteReader r(data);
    std::array<std::u16string, 16> strings;
    for (auto& s : strings) {
        uint16_t length = r.U16();
        auto chars = r.Bytes(size_t{length} * 2);
        if (!r.ok()) return std::nullopt;
        for (size_t i = 0; i < length; ++i) {
            s.push_back(static_cast<char16_t>(chars[2 * i] | chars[2 * i + 1] << 8));
        }
    }
    return strings;
}

std::optional<std::u16string> FindString(uint32_t id) {
    if (id > 0xFFFF) return std::nullopt;
    const Entry* e = Find(Id(kTypeString), Id(static_cast<uint16_t>(id / 16 + 1)));
    if (!e) return std::nullopt;
    auto block = ParseStringBlock(e->data);
    if (!block || (*block)[id % 16].empty()) return std::nullopt;
    return (*block)[id % 16];
}

std::optional<std::string> LoadStringUtf8(uint32_t id) {
    auto s = FindString(id);
    if (!s) return std::nullopt;
    return Utf16ToUtf8(*s);
}

// --- Menus ---

std::optional<std::vector<MenuItem>> ParseMenu(std::span<const uint8_t> data) {
    ByteReader r(data);
    uint16_t version = r.U16();
    uint16_t headerSize = r.U16();
    if (!r.ok() || version != 0) return std::nullopt;
    r.Skip(headerSize);
    std::vector<MenuItem> items;
    if (!ParseMenuItems(r, 0, &items)) return std::nullopt;
    return items;
}

std::optional<std::vector<MenuItem>> LoadMenuTemplate(const Id& name) {
    return LoadAndParse<std::vector<MenuItem>>(kTypeMenu, name, ParseMenu);
}

// --- Accelerators ---

std::optional<std::vector<Accelerator>> ParseAccelerators(std::span<const uint8_t> data) {
    ByteReader r(data);
    std::vector<Accelerator> table;
    // Each entry: flags, key, command, and a word of padding.
    while (r.remaining() >= 8) {
        Accelerator a;
        a.flags = static_cast<uint8_t>(r.U16());
        a.key = r.U16();
        a.cmd = r.U16();
        r.U16();
        table.push_back(a);
        if (a.flags & 0x80) break;
    }
    if (table.empty()) return std::nullopt;
    return table;
}

std::optional<std::vector<Accelerator>> LoadAcceleratorTable(const Id& name) {
    return LoadAndParse<std::vector<Accelerator>>(kTypeAccelerator, name, ParseAccelerators);
}

// --- Dialogs ---

std::optional<DialogTemplate> ParseDialog(std::span<const uint8_t> data) {
    ByteReader r(data);
    DialogTemplate d;
    uint16_t count = 0;
    {
        ByteReader peek(data);
        uint16_t version = peek.U16();
        uint16_t signature = peek.U16();
        d.extended = peek.ok() && version == 1 && signature == 0xFFFF;
    }
    if (d.extended) r.Skip(4);  // the version and signature, read above
    ReadStyles(r, d.extended, &d);
    count = r.U16();
    ReadPlace(r, &d);
    d.menu = r.NameOrOrdinal();
    d.windowClass = r.NameOrOrdinal();
    d.caption = Utf16ToUtf8(r.WString());
    if (d.style & kDialogSetFont) {
        d.hasFont = true;
        d.pointSize = r.U16();
        if (d.extended) {
            d.weight = r.U16();
            d.italic = r.U8() != 0;
            d.charset = r.U8();
        }
        d.face = Utf16ToUtf8(r.WString());
    }
    if (!r.ok()) return std::nullopt;

    for (uint16_t i = 0; i < count; ++i) {
        r.AlignTo4();
        DialogControl c;
        ReadStyles(r, d.extended, &c);
        ReadPlace(r, &c);
        c.id = d.extended ? r.U32() : r.U16();
        c.windowClass = r.NameOrOrdinal();
        c.text = r.NameOrOrdinal();
        ReadControlCreationData(r, d.extended, &c);
        if (!r.ok()) return std::nullopt;
        d.controls.push_back(std::move(c));
    }
    return d;
}

std::optional<DialogTemplate> LoadDialogTemplate(const Id& name) {
    return LoadAndParse<DialogTemplate>(kTypeDialog, name, ParseDialog);
}

// --- Version block ---

std::optional<VersionInfo> ParseVersion(std::span<const uint8_t> data) {
    auto root = ReadVersionNode(data, 0, data.size());
    if (!root || root->key != u"VS_VERSION_INFO") return std::nullopt;
    VersionInfo info;
    if (root->type == 0 && root->valueLength >= 52) {
        ByteReader r(data.first(root->end), root->value);
        FixedFileInfo& f = info.fixed;
        for (uint32_t* field : {&f.signature, &f.structVersion, &f.fileVersionMs, &f.fileVersionLs,
                                &f.productVersionMs, &f.productVersionLs, &f.flagsMask, &f.flags,
                                &f.os, &f.type, &f.subtype, &f.dateMs, &f.dateLs}) {
            *field = r.U32();
        }
        info.hasFixed = r.ok() && f.signature == 0xFEEF04BD;
        if (!info.hasFixed) f = FixedFileInfo{};
    }

    bool ok = ForEachChild(data, *root, [&](const VersionNode& block) {
        if (block.key == u"StringFileInfo") {
            return ForEachChild(data, block, [&](const VersionNode& table) {
                VersionStringTable t;
                t.key = Utf16ToUtf8(table.key);
                bool fine = ForEachChild(data, table, [&](const VersionNode& s) {
                    t.values.emplace_back(Utf16ToUtf8(s.key), VersionText(data, s));
                    return true;
                });
                info.stringTables.push_back(std::move(t));
                return fine;
            });
        }
        if (block.key == u"VarFileInfo") {
            return ForEachChild(data, block, [&](const VersionNode& var) {
                if (var.key != u"Translation") return true;
                size_t valueEnd = var.value + var.valueLength;
                ByteReader r(data.first(valueEnd < var.end ? valueEnd : var.end), var.value);
                while (r.remaining() >= 4) {
                    uint16_t language = r.U16();
                    uint16_t codePage = r.U16();
                    info.translations.emplace_back(language, codePage);
                }
                return true;
            });
        }
        return true;
    });
    if (!ok) return std::nullopt;
    return info;
}

std::optional<VersionInfo> LoadVersionInfo(const Id& name) {
    return LoadAndParse<VersionInfo>(kTypeVersion, name, ParseVersion);
}

// --- Toolbar ---

std::optional<Toolbar> ParseToolbar(std::span<const uint8_t> data) {
    ByteReader r(data);
    Toolbar t;
    t.version = r.U16();
    t.width = r.U16();
    t.height = r.U16();
    uint16_t count = r.U16();
    if (!r.ok() || t.version != 1) return std::nullopt;
    for (uint16_t i = 0; i < count; ++i) t.items.push_back(r.U16());
    if (!r.ok()) return std::nullopt;
    return t;
}

std::optional<Toolbar> LoadToolbar(const Id& name) {
    return LoadAndParse<Toolbar>(kTypeToolbar, name, ParseToolbar);
}

}  // namespace win32::res
