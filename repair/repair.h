// The repair tool's decisions: what it writes into mirc.ini and how the file's bytes change, where
// that file lies, and which answer confirms. Pure code, no Windows header.
#pragma once
#include <string>
#include <vector>

struct IniEntry {
  std::string key;
  std::string value;
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
};

// The suite's defaults: its four sections in the order they are written, each with its entries in
// order. They replace whatever those sections held.
std::vector<IniSection> RepairPlan();

// The new mirc.ini from the old one's bytes (empty when there is none). Every copy of a section of
// the plan goes; one copy with the plan's entries stands where the first copy stood, or at the end
// when there was none. Every other byte stays as it was, in place:
// - A line ends with LF or CR LF; a lone CR is part of the line. New lines end as the file's first
//   line does (CR LF when no line ends). A last line without a line end gets one when a section is
//   added after it.
// - A section header is a line whose first character after spaces and tabs is '[' and which holds
//   a ']' after it; its name is what lies between them, untrimmed, compared with the plan's names
//   without regard to ASCII case ("[ clicks ]" is another section). A section runs to the next
//   header. The blank lines (empty, or spaces and tabs only) at the end of a replaced copy stay:
//   they separate it from what follows.
// - A UTF-8 byte order mark is kept. A file that starts with the UTF-16LE mark FF FE is read and
//   written as UTF-16LE code units; a last odd byte stays last.
std::string RepairedIni(const std::string &old);

// The encodings that the editing above would mangle and that mIRC never writes: UTF-32 in either
// byte order (with its mark FF FE 00 00 or 00 00 FE FF, or without), big-endian UTF-16 (with its
// mark FE FF or without), UTF-16LE without its mark FF FE, and 8-bit text behind that mark. The
// text is told by its first character: an ini file starts with an ASCII character ('[', ';', a
// letter, a line end), which UTF-32 writes beside three zero bytes and UTF-16 beside one, while
// text in UTF-8 or a code page has no zero byte there. The encoding's name as the user is told it,
// or nullptr for a file that the tool edits.
const char *RefusedEncoding(const std::string &old);

// A path as the user knows it, without the "\\?\" that the system's final paths start with
// ("\\?\UNC\server\share" becomes "\\server\share").
std::string ShownPath(const std::string &path);

// The target that a symbolic link's reparse data names (its substitute name, as the system keeps
// it), read within the data's bounds; empty for another kind of reparse point or damaged data.
std::u16string SymlinkTarget(const std::string &reparseData);

// Where a link at linkPath leads, given the target it names: a target in the system's own form
// ("\??\C:\x", "\??\UNC\server\share\x") as a "\\?\" path; a relative one, from the link's
// folder (or from its root when it starts with a backslash), with "." and ".." resolved and never
// above the root, as the system resolves it.
std::string LinkTargetPath(const std::string &linkPath, const std::string &target);

// mirc.ini beside the program file; empty when the path has no folder, since the file functions
// would take a bare file name as one in the current folder.
std::string IniPathBeside(const std::string &programPath);

// The line as read, without its LF; one CR before the LF is the Enter key's, not the answer's.
// Only "y" or "Y" confirms: nothing around it is trimmed.
bool ConfirmsRepair(const std::string &line);
