// Every Japanese text the engine compares or writes, as the Shift-JIS bytes
// it meets in the game's files, with the readable text beside each. A test
// converts each readable text and checks the bytes, so keep one constant per
// line in the form: name = "bytes";  // text
#pragma once

namespace sorivane::engine::texts {

// Window title and message-box caption.
inline constexpr char kProductName[] = "Sorivane";  // Sorivane

// Chapter and sequence the player starts in.
inline constexpr char kTitleChapter[] = "\x83\x5E\x83\x43\x83\x67\x83\x8B";  // タイトル
inline constexpr char kTitleSequence[] = "\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA";  // タイトル画面

// Chapter holding the button definitions.
inline constexpr char kButtonChapter[] = "\x83\x7B\x83\x5E\x83\x93";  // ボタン

// Chapter and sequence shown over a game being loaded.
inline constexpr char kLoadingChapter[] = "\x83\x8D\x81\x5B\x83\x66\x83\x42\x83\x93\x83\x4F";  // ローディング
inline constexpr char kLoadingSequence[] = "\x83\x8D\x81\x5B\x83\x66\x83\x42\x83\x93\x83\x4F\x89\xE6\x96\xCA";  // ローディング画面

// Chapter never written into a save.
inline constexpr char kOptionChapter[] = "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93";  // オプション

// Ends the speaker line of a message.
inline constexpr char kSpeakerEnd[] = "\x81\x46";  // ：

// Flow markers: block open, case label, block close (the close mark is
// also the backlog's scroll-position mark).
inline constexpr char kBlockOpen[] = "\x81\xA1";  // ■
inline constexpr char kBlockCase[] = "\x81\xA0";  // □
inline constexpr char kBlockClose[] = "\x81\x9F";  // ◆

// Layer text drawn blue while auto-skip is on.
inline constexpr char kSkipText[] = "\x81\xE1Skip";  // ≪Skip

// Ends a line shortened to fit its layer.
inline constexpr char kEllipsis[] = "\x81\x63";  // …

// Debug text of the start-up loading screen.
inline constexpr char kLoading[] = "\x83\x8D\x81\x5B\x83\x68\x92\x86";  // ロード中

// Message box when a picture cannot be re-created.
inline constexpr char kRestoreFailed[] = "\x89\xE6\x91\x9C\x82\xCC\x95\x9C\x8C\xB3\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD";  // 画像の復元に失敗しました

// Debug texts of a refused second singleton.
inline constexpr char kSystemExists[] = "System\x83\x4E\x83\x89\x83\x58\x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";  // Systemクラスは既に存在しています。
inline constexpr char kMouseExists[] = "Mouse\x83\x4E\x83\x89\x83\x58\x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";  // Mouseクラスは既に存在しています。

// The message font: face name and file in the font folder.
inline constexpr char kMessageFontFace[] = "07\x82\xE2\x82\xB3\x82\xB5\x82\xB3\x83\x53\x83\x56\x83\x62\x83\x4E";  // 07やさしさゴシック
inline constexpr char kMessageFontFile[] = "07\x82\xE2\x82\xB3\x82\xB5\x82\xB3\x83\x53\x83\x56\x83\x62\x83\x4E.ttf";  // 07やさしさゴシック.ttf

}  // namespace sorivane::engine::texts
