// The record tags of a sequence file, and the kind bits events report.
#pragma once

#include <array>
#include <string_view>

namespace sorivane::engine {

// One bit per record tag, in tag order. 0: no tag.
enum EventKindCode : int {
    kCodeNone = 0,
    kCodeMes = 0x1,
    kCodeImg = 0x2,
    kCodeImm = 0x4,
    kCodeBgmSe = 0x8,
    kCodeSelect = 0x10,
    kCodeVar = 0x20,
    kCodeBranch = 0x40,
    kCodeWait = 0x80,
    kCodeControl = 0x100,
    kCodeMove = 0x200,
    kCodeImport = 0x400,
    kCodeButton = 0x800,
    kCodeSave = 0x1000,
    kCodeCload = 0x2000,
    kCodeVolume = 0x4000,
    kCodeCBacklog = 0x8000,
    kCodeDisplay = 0x10000,
};

struct RecordTag {
    std::string_view tag;
    EventKindCode code;
};

// The one tag table: the factory, the save writer and the restore share it.
inline constexpr std::array<RecordTag, 17> kRecordTags{{
    {"<<MES>>", kCodeMes},         {"<<IMG>>", kCodeImg},
    {"<<IMM>>", kCodeImm},         {"<<BGMSE>>", kCodeBgmSe},
    {"<<SELECT>>", kCodeSelect},   {"<<VAR>>", kCodeVar},
    {"<<BRANCH>>", kCodeBranch},   {"<<WAIT>>", kCodeWait},
    {"<<CONTROL>>", kCodeControl}, {"<<MOVE>>", kCodeMove},
    {"<<IMPORT>>", kCodeImport},   {"<<BUTTON>>", kCodeButton},
    {"<<SAVE>>", kCodeSave},       {"<<CLOAD>>", kCodeCload},
    {"<<VOLUME>>", kCodeVolume},   {"<<CBACKLOG>>", kCodeCBacklog},
    {"<<DISPLAY>>", kCodeDisplay},
}};

// What Kind() reports; not always the tag's code (a load reports 0x1000, a
// message 0).
namespace kind {
constexpr int kPlain = 0;
constexpr int kImage = 0x2;
constexpr int kImageMove = 0x4;
constexpr int kSelect = 0x10;
constexpr int kBranch = 0x40;
constexpr int kWait = 0x80;
constexpr int kControl = 0x100;
constexpr int kMove = 0x200;
constexpr int kImport = 0x400;
constexpr int kButton = 0x800;
constexpr int kSaveOrLoad = 0x1000;
constexpr int kBacklog = 0x8000;
}  // namespace kind

}  // namespace sorivane::engine
