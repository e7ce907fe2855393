// The record parsers of the resource reader, by resource type, for the
// fuzz targets and their seed maker.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "win32/res_reader.h"

namespace fuzz {

namespace res = win32::res;

// The types the record target picks from; the seed maker writes each record
// of embrel.res behind its type's index here.
inline constexpr std::array<uint16_t, 9> kTypes = {
    res::kTypeString, res::kTypeMenu,      res::kTypeAccelerator,
    res::kTypeDialog, res::kTypeGroupIcon, res::kTypeIcon,
    res::kTypeBitmap, res::kTypeVersion,   res::kTypeToolbar};

inline void ParseAs(uint16_t type, std::span<const uint8_t> data) {
    switch (type) {
        case res::kTypeString:
            (void)res::ParseStringBlock(data);
            break;
        case res::kTypeMenu:
            (void)res::ParseMenu(data);
            break;
        case res::kTypeAccelerator:
            (void)res::ParseAccelerators(data);
            break;
        case res::kTypeDialog:
            (void)res::ParseDialog(data);
            break;
        case res::kTypeGroupIcon:
            if (auto group = res::ParseIconGroup(data)) (void)res::PickIcon(*group, 32, 32);
            break;
        case res::kTypeIcon:
            (void)res::ParseDib(data, true);
            (void)res::DecodeIconImage(data);
            break;
        case res::kTypeBitmap:
            (void)res::ParseDib(data, false);
            (void)res::DecodeBitmap(data);
            break;
        case res::kTypeVersion:
            (void)res::ParseVersion(data);
            break;
        case res::kTypeToolbar:
            (void)res::ParseToolbar(data);
            break;
    }
}

}  // namespace fuzz
