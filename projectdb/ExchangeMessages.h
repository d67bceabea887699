#pragma once
// String-table ids of the texts that the commands around the layout and colour-scheme exchange
// show; the exchange operations themselves only answer true or false.
namespace exchange_messages {

constexpr unsigned kLayoutImportFailed = 14102;   // "Failed to import layout!"
constexpr unsigned kLayoutAddFailed = 14106;      // "Failed to add layout!"
constexpr unsigned kLayoutExportFailed = 14304;   // "Failed to export layout!"
constexpr unsigned kColorsOverwriteWarning = 12302;  // "The current color scheme will be overwritten!"
constexpr unsigned kColorsLoadFailed = 12303;     // "Can't load project colors from file."
constexpr unsigned kColorsSaveFailed = 12304;     // "Can't save project colors to file."
constexpr unsigned kColorsOverwriteWarning2 = 12305;  // the same warning, asked by the scheme list

}  // namespace exchange_messages
