#!/usr/bin/env python3
"""Runs tamberfix under Wine the way a user does: a copy of the program beside a mirc.ini,
started from another folder, the answers piped in. Checks the dialogue byte for byte, the exit
status, the error output and the file afterwards, also with Wine's ANSI code page 932, with a
write that fails part-way, and with the files around mirc.ini as users have them (a link to it,
encodings it must not be in, its attributes, an earlier backup).

usage: repair_test.py WINE_RUN TAMBERFIX_EXE
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

WINE_RUN, PROGRAM = sys.argv[1], sys.argv[2]

OPENING = (
    b"This will try to repair your Tamberlin\r\n"
    b"installation by inserting a few default\r\n"
    b"values in your mirc.ini file.\r\n"
    b"\r\n"
    b"Only use this with Tamberlin 4.01!\r\n"
    b"Only use this if you are having problems!\r\n"
    b"\r\n"
    b"Instructions:\r\n"
    b" 1. Close mIRC\r\n"
    b" 2. Run this recovery tool\r\n"
    b" 3. Restart mIRC\r\n"
    b"\r\n"
    b"Enter Y to continue: "
)
CLOSING = b"Press any key to quit."
ABORTED = OPENING + b"\r\nRecovery aborted.\r\n" + CLOSING
WRITING = OPENING + b"\r\nWriting to mirc.ini file...\r\n"
CONFIRMED = (
    WRITING + b"Done! You can restart mIRC now.\r\n"
    b"If the script still doesn't work, you'll\r\n"
    b"have to reinstall.\r\n" + CLOSING
)

# A user's mirc.ini after a broken installation: stale entries in the four sections the tool
# rewrites, and settings of the user's own in sections it must leave alone.
FIXTURE = (
    b"[mirc]\r\nuser=Someone\r\nnick=someone\r\n"
    b"[text]\r\ncommandchar=/\r\n"
    b"[clicks]\r\nstatus=/lusers\r\nquery=/whois $$1\r\nextra=/echo\r\n"
    b"[pfiles]\r\nn0=popups.ini\r\nn1=popups.ini\r\nn2=popups.ini\r\nn3=popups.ini\r\n"
    b"n4=popups.ini\r\nn5=mine.ini\r\nn6=old\\extra.ini\r\n"
    b"[afiles]\r\nn0=aliases.ini\r\nn1=script\\old.tbr\r\n"
    b"[rfiles]\r\nn0=script1.ini\r\nn44=script\\gone.tbr\r\n"
    b"[options]\r\nn0=0,1,0,0\r\n"
    b"[windows]\r\nmain=0,1024,0,768,2,1,0\r\n"
)
FOLDER = "a folder in place of mirc.ini"
REWRITTEN = {"clicks", "pfiles", "afiles", "rfiles"}
CLICKS = [
    ("status", "dbclick -s"), ("query", "dbclick -q $$1"), ("channel", "dbclick -c $$chan"),
    ("nicklist", "dbclick -n $$1"), ("notify", "we $$1"), ("message", "we $$1"),
]

def expected_script_files():
    """The module table as the tests know it: (section, value) in key order."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "repair_modules.txt")
    with open(path, encoding="ascii") as f:
        lines = [line.split(" ", 1) for line in f.read().splitlines() if line and not line.startswith("#")]
    return [(section, value) for section, value in lines]


SCRIPT_FILES = expected_script_files()

failures = []
checks = 0


def check(case, what, expected, actual):
    global checks
    checks += 1
    if expected == actual:
        return
    if isinstance(expected, bytes) and isinstance(actual, bytes):
        # Long texts: show where they part.
        at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
                  min(len(expected), len(actual)))
        what += f" (differ at byte {at})"
        expected, actual = expected[max(0, at - 20):at + 60], actual[max(0, at - 20):at + 60]
    elif isinstance(expected, bytes) or isinstance(actual, bytes):
        # A file against no file: its start is enough.
        expected, actual = (v[:80] if isinstance(v, bytes) else v for v in (expected, actual))
    failures.append(f"{case}: {what}\n  expected: {expected!r}\n  actual:   {actual!r}")


def parse_ini(data):
    """Sections in file order, each a list of (key, value). Wine rewrites the whole file on each
    write and drops the spaces around '=', so entries are compared, not bytes."""
    sections = {}
    current = None
    for line in data.decode("latin-1").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], [])
        elif line and current is not None:
            key, _, value = line.partition("=")
            current.append((key.strip(), value.strip()))
    return sections


def read(path):
    """The file's bytes, None when there is none."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def run_wine(args, answers=b"", cwd=None, env=None, stdout=None, preexec_fn=None):
    # Files, not pipes: the services that Wine starts beside the first program of a fresh
    # wineserver inherit its handles and would hold a pipe open long after it has ended.
    with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, \
            tempfile.TemporaryFile() as err:
        given.write(answers)
        given.seek(0)
        args = [WINE_RUN] + args
        code = subprocess.call(args, stdin=given, stdout=out if stdout is None else stdout,
                               stderr=err, cwd=cwd, env=env, preexec_fn=preexec_fn)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(args, code, out.read(), err.read())


def windows_path(path):
    # Wine shows the Unix file system as drive Z:.
    return "Z:" + path.replace("/", "\\")


def attributes(path):
    """The file's attributes as the letters that Windows' attrib shows for it."""
    shown = run_wine(["attrib", windows_path(path)]).stdout.decode("latin-1")
    return "".join(sorted(shown.split("Z:\\", 1)[0].replace(" ", "")))


class Scratch:
    """A folder holding a copy of the program and a mirc.ini (or a folder of that name, or
    nothing), and another folder to start it from, whose own mirc.ini must never change."""

    def __init__(self, root, name, ini=FIXTURE, env=None):
        self.env = env
        self.folder = os.path.join(root, name)
        self.elsewhere = os.path.join(root, name + "-cwd")
        os.makedirs(self.folder)
        os.makedirs(self.elsewhere)
        self.program = os.path.join(self.folder, "tamberfix.exe")
        shutil.copy(PROGRAM, self.program)
        self.ini = os.path.join(self.folder, "mirc.ini")
        if ini == FOLDER:
            os.mkdir(self.ini)
        elif ini is not None:
            with open(self.ini, "wb") as f:
                f.write(ini)
        with open(os.path.join(self.elsewhere, "mirc.ini"), "wb") as f:
            f.write(FIXTURE)

    def run(self, answers, stdout=None, preexec_fn=None):
        return run_wine([self.program], answers, cwd=self.elsewhere, env=self.env, stdout=stdout,
                        preexec_fn=preexec_fn)

    def run_holding(self, answers, held):
        """The run while another program has `held` open without sharing writing or deletion, as
        an editor or a sync program may: a command interpreter holds the file that it feeds to a
        command as input open, sharing only reading, until the command ends. Its command is a
        second interpreter, which starts the tool with the answers from a file."""
        with open(os.path.join(self.elsewhere, "answers"), "wb") as f:
            f.write(answers)
        command = f"cmd /c {windows_path(self.program)} ^< answers < {windows_path(held)}"
        return run_wine(["cmd", "/c", command], cwd=self.elsewhere, env=self.env)

    def check_elsewhere(self, case):
        check(case, "mirc.ini of the current folder", FIXTURE,
              read(os.path.join(self.elsewhere, "mirc.ini")))

    def files(self):
        return sorted(os.listdir(self.folder))

    def windows_ini_path(self):
        return windows_path(self.ini)


def check_run(case, result, output, error, status):
    if output is not None:
        check(case, "output", output, result.stdout)
    check(case, "error output", error, result.stderr)
    check(case, "exit status", status, result.returncode)


def section_bytes(name, eol=b"\r\n"):
    """A repaired section as the file must hold it."""
    if name == "clicks":
        entries = CLICKS
    elif name == "pfiles":
        entries = [(f"n{i}", "popups.ini") for i in range(5)]
    else:
        entries = [(f"n{i}", value) for i, value in
                   enumerate(value for section, value in SCRIPT_FILES if section == name)]
    return b"".join([f"[{name}]".encode() + eol] + [f"{k}={v}".encode() + eol for k, v in entries])


def check_repaired(case, data):
    sections = parse_ini(data)
    before = parse_ini(FIXTURE)
    for name in before:
        if name not in REWRITTEN:
            check(case, f"[{name}] untouched", before[name], sections.get(name))
    check(case, "sections", sorted(before), sorted(sections))
    check(case, "[clicks]", CLICKS, sections.get("clicks"))
    check(case, "[pfiles]", [(f"n{i}", "popups.ini") for i in range(5)], sections.get("pfiles"))
    for section in ("afiles", "rfiles"):
        expected = [(f"n{i}", value) for i, value in
                    enumerate(value for name, value in SCRIPT_FILES if name == section)]
        check(case, f"[{section}] the module table in order", expected, sections.get(section))


def test_aborted(root):
    cases = {
        "yes": b"yes\r\n\r\n",
        "space before": b" y\r\n\r\n",
        "space after": b"y \r\n\r\n",
        "empty line": b"\r\n\r\n",
        "bare LF": b"\n\n",
        "n": b"n\r\n\r\n",
        "two CRs": b"y\r\r\n\r\n",
        "input ends at the closing prompt": b"no\r\n",
        # A reader that cut the line short would take its first byte for the answer.
        "long line": b"Y" + b"x" * 100000 + b"\r\n\r\n",
    }
    for name, answers in cases.items():
        case = f"aborted, {name} {answers[:20]!r}"
        scratch = Scratch(root, "aborted-" + name.replace(" ", "-"))
        result = scratch.run(answers)
        check_run(case, result, ABORTED, b"", 0)
        check(case, "mirc.ini byte for byte", FIXTURE, read(scratch.ini))
        scratch.check_elsewhere(case)


def test_confirmed(root):
    cases = {
        "y CR LF": b"y\r\n\r\n",
        "Y LF": b"Y\n\n",
        "input ends at the closing prompt": b"y\r\n",
        "answer without line end": b"y",
    }
    for name, answers in cases.items():
        case = f"confirmed, {name} {answers!r}"
        scratch = Scratch(root, "confirmed-" + name.replace(" ", "-"))
        result = scratch.run(answers)
        check_run(case, result, CONFIRMED, b"", 0)
        first = read(scratch.ini)
        check_repaired(case, first)
        scratch.check_elsewhere(case)

        again = scratch.run(b"y\r\n\r\n")
        check(case + ", run again", "exit status", 0, again.returncode)
        check(case + ", run again", "mirc.ini as the first run left it", first, read(scratch.ini))

    # A folder whose name the system's code page cannot hold: the program still finds the
    # mirc.ini beside it.
    case = "confirmed, in a folder named outside the code page"
    scratch = Scratch(root, "confirmed-Папка-你好")
    result = scratch.run(b"y\r\n\r\n")
    check_run(case, result, CONFIRMED, b"", 0)
    check_repaired(case, read(scratch.ini))
    check(case, "files beside the program", ["mirc.ini", "mirc.ini.bak", "tamberfix.exe"], scratch.files())
    scratch.check_elsewhere(case)

    case = "confirmed, no mirc.ini yet"
    scratch = Scratch(root, "confirmed-new", ini=None)
    result = scratch.run(b"y\r\n\r\n")
    check(case, "exit status", 0, result.returncode)
    check(case, "mirc.ini", b"".join(section_bytes(name) for name in ("clicks", "pfiles", "afiles", "rfiles")),
          read(scratch.ini))
    check(case, "files beside the program, no backup", ["mirc.ini", "tamberfix.exe"], scratch.files())


def test_failures(root):
    case = "input ends before the answer"
    scratch = Scratch(root, "no-input")
    result = scratch.run(b"")
    check_run(case, result, OPENING, b"Unable to read from standard input\r\n", 1)
    check(case, "mirc.ini byte for byte", FIXTURE, read(scratch.ini))

    case = "mirc.ini is a folder"
    scratch = Scratch(root, "ini-folder", ini=FOLDER)
    result = scratch.run(b"y\r\n\r\n")
    check_run(case, result, WRITING,
              f"Unable to write to {scratch.windows_ini_path()}\r\n".encode(), 1)
    check(case, "folder mirc.ini still empty", [], os.listdir(scratch.ini))
    check(case, "files beside the program", ["mirc.ini", "tamberfix.exe"], scratch.files())
    scratch.check_elsewhere(case)

    # Wine shows a file without write permission as read-only, also to root.
    case = "mirc.ini is read-only"
    scratch = Scratch(root, "read-only")
    os.chmod(scratch.ini, 0o444)
    result = scratch.run(b"y\r\n\r\n")
    check_run(case, result, WRITING, f"Unable to write to {scratch.windows_ini_path()}\r\n".encode(), 1)
    check(case, "mirc.ini byte for byte", FIXTURE, read(scratch.ini))
    check(case, "files beside the program", ["mirc.ini", "tamberfix.exe"], scratch.files())

    case = "output closed"
    scratch = Scratch(root, "output-closed")
    reader, writer = os.pipe()
    os.close(reader)
    try:
        result = scratch.run(b"y\r\n\r\n", stdout=writer)
    finally:
        os.close(writer)
    check_run(case, result, None, b"Unable to write to standard output\r\n", 1)
    check(case, "mirc.ini byte for byte", FIXTURE, read(scratch.ini))

# A user's mirc.ini of the kind that mIRC 7 writes and people edit by hand: UTF-8 with its mark,
# letters of several scripts, spacing, comments, blank lines, odd lines, two copies of [clicks] in
# different cases, and a long [servers] section after the repaired ones, so that the file is far
# larger than a write buffer.
SERVERS = b"[servers]\r\n" + b"".join(
    b"n%d=Network %dSERVER:irc%d.example.net:6660-6669GROUP:Net%d\r\n" % (i, i, i, i) for i in range(400))
KEPT_HEAD = (
    b"\xef\xbb\xbf; Tamberlin settings\r\n\r\n"
    b"[mirc]\r\nuser=\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\r\n"
    b"nick=\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\nquit=bye \xf0\x9f\x98\x80\r\n"
    b"key=  leading spaces\r\n spaced = value \r\nlone key\r\nnul=a\x00b\r\ncr=one\rtwo\r\n\r\n"
    b"[ my section ]\r\nx=1\r\n"
)
KEPT_MIDDLE = b"[text]\r\ncommandchar=/\r\n;[clicks]\r\n"
RICH = (
    KEPT_HEAD + b"[CLICKS]\r\nstatus=/lusers\r\n\r\n" + KEPT_MIDDLE + b"[pfiles]\r\nn5=mine.ini\r\n"
    b"[afiles]\r\nn1=old.tbr\r\n[clicks]\r\nquery=stale\r\n[rfiles]\r\nn44=gone.tbr\r\n" + SERVERS
)
RICH_REPAIRED = (
    KEPT_HEAD + section_bytes("clicks") + b"\r\n" + KEPT_MIDDLE + section_bytes("pfiles") +
    section_bytes("afiles") + section_bytes("rfiles") + SERVERS
)


def utf16(data):
    """The same text as a UTF-16LE file with its mark."""
    return data.decode("utf-8").encode("utf-16-le")


def test_files(root):
    """The files around mirc.ini as users have them: a link to a copy that another program shares,
    encodings that mIRC never writes, attributes, what an earlier run left. Each case says what
    the folders hold before the run; what the user sees and what they hold after follows."""
    def big_endian(data):
        return data.decode("utf-8").encode("utf-16-be")

    mark = len(b"\xef\xbb\xbf")
    earlier = b"[mirc]\r\nnick=earlier\r\n"
    # links: the names the link of mirc.ini leads through, each in a folder of its own, the last
    # one the file itself, not made if missing. attrib: given to that file before the run.
    # backup: what lies beside it as its backup (bytes, or FOLDER), made read-only or held open
    # by another program if asked. refused: the encoding named. note: where Wine differs from
    # Windows in a way the case meets.
    cases = [
        dict(name="a symbolic link to a copy elsewhere", links=["mirc.ini"]),
        dict(name="a link to a link to a file of another name", links=["hop.ini", "shared.ini"]),
        dict(name="hidden and system", attrib=["+h", "+s"]),
        dict(name="a link to a hidden file", links=["mirc.ini"], attrib=["+h"]),
        dict(name="a read-only backup of an earlier run", backup=earlier, read_only_backup=True,
             note="Wine puts a file in place of a read-only one, which Windows refuses: this case "
                  "holds here also without the tool's care for it"),
        dict(name="a read-only backup beside a link's file", links=["mirc.ini"], backup=earlier,
             read_only_backup=True),
        dict(name="a folder where the backup goes", backup=FOLDER),
        dict(name="UTF-16 without its mark", ini=utf16(RICH)[2:], refused="UTF-16 without a byte order mark"),
        dict(name="big-endian UTF-16", ini=big_endian(RICH), refused="big-endian UTF-16"),
        dict(name="big-endian UTF-16 without its mark", ini=big_endian(RICH[mark:]), refused="big-endian UTF-16"),
        dict(name="big-endian UTF-16 behind a link", ini=big_endian(RICH), links=["mirc.ini"],
             refused="big-endian UTF-16"),
        dict(name="UTF-32 with its mark", ini=b"\xff\xfe\x00\x00" + RICH[mark:].decode("utf-8").encode("utf-32-le"),
             refused="little-endian UTF-32"),
        dict(name="big-endian UTF-32 with its mark",
             ini=b"\x00\x00\xfe\xff" + RICH[mark:].decode("utf-8").encode("utf-32-be"), refused="big-endian UTF-32"),
        dict(name="a UTF-16 mark before UTF-8 text", ini=b"\xff\xfe" + RICH[mark:],
             refused="8-bit text behind a UTF-16 byte order mark"),
        dict(name="a backup that another program holds open", backup=earlier, held_backup=True),
        dict(name="a link to a file that does not exist", links=["mirc.ini"], missing=True),
    ]
    for number, c in enumerate(cases):
        case = f"files, {c['name']}"
        if "note" in c:
            print(f"note: {case}: {c['note']}")
        before = c.get("ini", RICH)
        scratch = Scratch(root, f"files-{number}", ini=None)
        chain = [scratch.ini] + [os.path.join(f"{scratch.folder}-{hop}", name)
                                 for hop, name in enumerate(c.get("links", []))]
        for link, target in zip(chain, chain[1:]):
            os.makedirs(os.path.dirname(target))
            os.symlink(os.path.relpath(target, os.path.dirname(link)), link)
        real = chain[-1]
        if c.get("missing"):
            before = None
        else:
            with open(real, "wb") as f:
                f.write(before)
        backup = c.get("backup")
        if backup == FOLDER:
            os.mkdir(real + ".bak")
        elif backup is not None:
            with open(real + ".bak", "wb") as f:
                f.write(backup)
            if c.get("read_only_backup"):
                os.chmod(real + ".bak", 0o444)
        if "attrib" in c:
            for flag in c["attrib"]:
                # Wine's attrib takes one flag a call.
                run_wine(["attrib", flag, windows_path(real)])
            given = attributes(real)
            check(case, "attributes given before the run", True, all(flag[1].upper() in given for flag in c["attrib"]))
        links = {link: os.readlink(link) for link in chain[:-1]}

        if c.get("held_backup"):
            result = scratch.run_holding(b"y\r\n\r\n", real + ".bak")
        else:
            result = scratch.run(b"y\r\n\r\n")
        error = None
        if "refused" in c:
            error = (f"Unable to edit {windows_path(real)}: it is in {c['refused']}, which mIRC does not write; "
                     f"save it as UTF-8 and run this tool again")
        elif backup == FOLDER or c.get("held_backup"):
            error = f"Unable to write to {windows_path(real)}.bak"
        elif c.get("missing"):
            error = f"mirc.ini points to {windows_path(real)}, which does not exist"
            hidden = f"Unable to write to {scratch.windows_ini_path()}"
            if result.stderr == (hidden + "\r\n").encode():
                print(f"note: {case}: Wine hides a symbolic link whose target is missing from every "
                      f"Windows call, its reparse data included, so the tool cannot tell where it points "
                      f"and refuses with the write failure of mirc.ini; Windows shows the link")
                error = hidden
        if error is not None:
            check_run(case, result, WRITING, (error + "\r\n").encode(), 1)
            check(case, "the file byte for byte", before, read(real))
            if backup == FOLDER:
                check(case, "backup folder still empty", [], os.listdir(real + ".bak"))
            elif backup is not None:
                check(case, "the backup byte for byte", backup, read(real + ".bak"))
        else:
            check_run(case, result, CONFIRMED, b"", 0)
            check(case, "the file repaired", RICH_REPAIRED, read(real))
            check(case, "the backup holds the old file", before, read(real + ".bak"))
        check(case, "links still links to where they led", links,
              {link: os.readlink(link) if os.path.islink(link) else "no link" for link in chain[:-1]})
        if "attrib" in c:
            check(case, "attributes", given, attributes(real))
        # Nothing else made or moved: no temporary file, the backup beside the file itself.
        backed_up = backup is not None or error is None
        for path in chain:
            folder, name = os.path.split(path)
            expected = [] if path == real and c.get("missing") else [name]
            expected += [name + ".bak"] if path == real and backed_up else []
            expected += ["tamberfix.exe"] if folder == scratch.folder else []
            check(case, f"files in {os.path.basename(folder)}", sorted(expected), sorted(os.listdir(folder)))


class OwnPrefix:
    """A Wine prefix of the test's own, sharing the session prefix's installed files, with a
    wineserver of its own. A process whose locale differs from the last one's rewrites the
    prefix's regional settings, and a file-size limit would stay with a wineserver or service
    started under it: neither may reach the other tests' prefix."""

    def __init__(self, root):
        source_variable = "WINEPREFIX32" if os.path.basename(WINE_RUN) == "wine-run32.sh" else "WINEPREFIX"
        source = os.environ.get(source_variable) or os.path.expanduser(
            "~/.wine-tamber32" if source_variable == "WINEPREFIX32" else "~/.wine-tamber")
        self.path = os.path.join(root, "prefix")
        os.makedirs(os.path.join(self.path, "dosdevices"))
        for name in ("system.reg", "user.reg", "userdef.reg", ".update-timestamp"):
            shutil.copy2(os.path.join(source, name), self.path)
        os.symlink(os.path.join(source, "drive_c"), os.path.join(self.path, "drive_c"))
        os.symlink("../drive_c", os.path.join(self.path, "dosdevices", "c:"))
        os.symlink("/", os.path.join(self.path, "dosdevices", "z:"))
        # The wineserver's socket folder goes into TMPDIR: here, into the test's folder.
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEPREFIX32=self.path, TMPDIR=root)
        self.server("-p")
        # Wine's services start beside the first program: here, without the tests' limits.
        subprocess.run([WINE_RUN, "cmd", "/c", "exit"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def server(self, option):
        subprocess.run(["/usr/lib/wine/wineserver64", option], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        # Ended, and gone before the folder is removed.
        self.server("-k")
        self.server("-w")


def japanese_env(root, env):
    """Wine takes its ANSI code page from the locale, which glibc must know: compiled here from
    the locale sources, into a folder of the test's own."""
    locales = os.path.join(root, "locales")
    os.makedirs(locales)
    made = subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(locales, "ja_JP.UTF-8")],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if made.returncode != 0:
        sys.exit(f"cannot compile the locale ja_JP.UTF-8 (the package locales holds its sources; "
                 f"scripts/setup.sh installs it):\n{made.stdout.decode(errors='replace')}")
    env = {k: v for k, v in env.items() if not k.startswith("LC_")}
    return dict(env, LANG="ja_JP.UTF-8", LOCPATH=locales)


def test_bytes(root, label, env):
    """Everything outside the four sections comes back byte for byte; the backup holds the old
    bytes, also after a second run."""
    mark = len(b"\xef\xbb\xbf")
    fixtures = {
        "UTF-8": (RICH, RICH_REPAIRED),
        # Without the mark, a reader that decodes through the ANSI code page mangles it.
        "UTF-8 without mark": (RICH[mark:], RICH_REPAIRED[mark:]),
        "UTF-16": (utf16(RICH), utf16(RICH_REPAIRED)),
    }
    for name, (before, after) in fixtures.items():
        case = f"{label}, {name} file byte for byte"
        scratch = Scratch(root, f"bytes-{label}-{name}".replace(" ", "-"), ini=before, env=env)
        result = scratch.run(b"y\r\n\r\n")
        check_run(case, result, CONFIRMED, b"", 0)
        check(case, "mirc.ini", after, read(scratch.ini))
        check(case, "mirc.ini.bak holds the old file", before, read(scratch.ini + ".bak"))
        check(case, "files beside the program", ["mirc.ini", "mirc.ini.bak", "tamberfix.exe"], scratch.files())

        again = scratch.run(b"y\r\n\r\n")
        check_run(case + ", run again", again, CONFIRMED, b"", 0)
        check(case + ", run again", "mirc.ini", after, read(scratch.ini))
        check(case + ", run again", "mirc.ini.bak replaced by the first run's file", after,
              read(scratch.ini + ".bak"))


def test_code_page_932(root, prefix):
    env = japanese_env(root, prefix.env)
    # The report shows the path in the ANSI code page: this shows that it is 932.
    case = "code page 932, mirc.ini is a folder, the folder named in Japanese"
    scratch = Scratch(root, "日本語", ini=FOLDER, env=env)
    result = scratch.run(b"y\r\n\r\n")
    check_run(case, result, WRITING,
              f"Unable to write to {scratch.windows_ini_path()}\r\n".encode("cp932"), 1)
    test_bytes(root, "code page 932", env)


def limit_file_size():
    """In the child: writes beyond 1 KB, less than the four sections alone, fail with an error
    instead of ending the process."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))


def test_failed_write(root, prefix):
    """A write that fails part-way changes nothing and leaves nothing behind."""
    for name, ini in {"a large mirc.ini": RICH, "no mirc.ini yet": None}.items():
        case = f"a write that fails part-way, {name}"
        scratch = Scratch(root, "limit-" + name.replace(" ", "-"), ini=ini, env=prefix.env)
        result = scratch.run(b"y\r\n\r\n", preexec_fn=limit_file_size)
        check_run(case, result, WRITING, f"Unable to write to {scratch.windows_ini_path()}\r\n".encode(), 1)
        if ini is not None:
            check(case, "mirc.ini byte for byte", ini, read(scratch.ini))
        expected = ["mirc.ini", "tamberfix.exe"] if ini is not None else ["tamberfix.exe"]
        check(case, "files beside the program", expected, scratch.files())


def main():
    with tempfile.TemporaryDirectory(prefix="tamberfix-") as root:
        root = os.path.realpath(root)
        test_aborted(root)
        test_confirmed(root)
        test_failures(root)
        test_files(root)
        test_bytes(root, "code page of the session", None)
        prefix = OwnPrefix(root)
        try:
            test_failed_write(root, prefix)
            test_code_page_932(root, prefix)
        finally:
            prefix.close()
    for failure in failures:
        print(failure)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
