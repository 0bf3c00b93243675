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

// The player's notice when a file could not be written or a slot loaded:
// file name, then what happened, then why.
inline constexpr char kNoticeCannotWrite[] = "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD";  // に書き込めませんでした
inline constexpr char kNoticeCannotLoad[] = "\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD";  // を読み込めませんでした
inline constexpr char kReasonDiskFull[] = "\x81\x69\x8B\xF3\x82\xAB\x97\x65\x97\xCA\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x6A";  // （空き容量がありません）
inline constexpr char kReasonReadOnly[] = "\x81\x69\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xAA\x8B\xD6\x8E\x7E\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x6A";  // （書き込みが禁止されています）
inline constexpr char kReasonTooLarge[] = "\x81\x69\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81\x6A";  // （ファイルが大きすぎます）
inline constexpr char kReasonWriteError[] = "\x81\x69\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B\x81\x6A";  // （書き込みエラー）
inline constexpr char kReasonDamaged[] = "\x81\x69\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x82\xA9\x81\x41\x82\xB1\x82\xCC\x83\x51\x81\x5B\x83\x80\x82\xCC\x94\xC5\x82\xC9\x8D\x87\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x6A";  // （壊れているか、このゲームの版に合いません）
}  // namespace sorivane::engine::texts
