#!/usr/bin/env python3
"""Fails on a source file that builds in the unity build only because a file before it in its batch
includes or declares what it uses: the default build, which compiles each file alone, would stop there.

Compiling every file alone again would cost a second front-end pass of the whole project. Instead each
file's own headers are found by a dependency scan (no parsing), and the names declared around it by
ctags; a file is compiled alone (syntax only) when it names something that only the files before it in
its batch declare, or follows one that opens a namespace for the rest of the batch (`using namespace`).
The compiler has the last word, so a name that merely looks borrowed costs a compile, never a false alarm.
Only the project's own files are looked at for borrowed names (a missing standard header is not), and
names used without being written (an operator, a specialisation) are not looked for.

Usage: check-unity-includes.py BUILD_FOLDER [-j JOBS]   (a folder configured with ZORVY_UNITY=ON)
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

UNITY_INCLUDE = re.compile(r'^#include "(.+)"$', re.M)
COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# A name (a string's suffix `s` is left alone when the string goes), and the suffix of a number (`100ms`).
UNQUALIFIED = re.compile(r'(?<![\w.:])(?<!->)([A-Za-z_]\w*)')
NUMBER_SUFFIX = re.compile(r'\b\d[\d\'.]*([A-Za-z_]\w*)')
FORWARD_DECLARATION = re.compile(r'\b(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*;')
NAMESPACE_OPENED = re.compile(r'\b(?:using\s+)?namespace\s+([\w:]+)')
# The suffixes the standard's literal namespaces hold; ctags does not name a literal operator by them.
LITERAL_SUFFIXES = {'chrono_literals': {'h', 'min', 's', 'ms', 'us', 'ns', 'd', 'y'},
                    'string_literals': {'s'}, 'string_view_literals': {'sv'},
                    'literals': {'h', 'min', 's', 'ms', 'us', 'ns', 'd', 'y', 'sv', 'i', 'il', 'if'}}
SCOPES = {'namespace', 'class', 'struct', 'union', 'function', 'enum'}
ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), '..'))
# ctags kinds that declare a name another file may use: all but locals, parameters, labels, headers.
TAG_KINDS = '+pxNAU-hlzZDL'


def alone_command(unity_command, source):
    """The unity file's compile command made into one for `source` alone, as a list of words."""
    words = shlex.split(unity_command)
    if words[0].endswith('ccache'):
        words = words[1:]
    out = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
        elif word in ('-c', '-MD', '-MMD') or word.endswith('_cxx.cxx'):
            pass
        else:
            out.append(word)
    return out + [source]


def batches(build):
    """(command words for each member alone, members in order) for each unity batch of the build."""
    with open(os.path.join(build, 'compile_commands.json')) as f:
        entries = json.load(f)
    found = []
    for entry in entries:
        if not re.search(r'/Unity/unity_\d+_cxx\.cxx$', entry['file']):
            continue
        with open(entry['file']) as f:
            members = UNITY_INCLUDE.findall(f.read())
        if len(members) > 1:
            found.append(({m: alone_command(entry['command'], m) for m in members}, members, entry['directory']))
    return found


def scan_headers(batch_list, jobs):
    """Each member's own headers, every one it reaches, from clang-scan-deps."""
    database = []
    for commands, members, directory in batch_list:
        for member in members:
            database.append({'directory': directory, 'file': member,
                             'command': shlex.join(commands[member] + ['-c', '-o', f'{len(database)}.o'])})
    # The scanner beside the compiler, of its version (Debian names only the versioned one on the path).
    compiler = shutil.which(database[0]['command'].split()[0])
    scanner = os.path.join(os.path.dirname(os.path.realpath(compiler)), 'clang-scan-deps')
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, 'compile_commands.json')
        with open(path, 'w') as f:
            json.dump(database, f)
        scanned = subprocess.run([scanner, '-compilation-database', path, '-j', str(jobs)],
                                 check=True, capture_output=True, text=True).stdout
    headers = {}
    for rule in re.split(r'\n(?=\S)', scanned.replace('\\\n', ' ')):
        if ':' not in rule:
            continue
        target, _, files = rule.partition(':')
        entry = database[int(os.path.basename(target.strip())[:-2])]
        headers[entry['file']] = {os.path.realpath(f) for f in files.split()} - {os.path.realpath(entry['file'])}
    return headers


def declared_names(files):
    """For each file, the names it declares at namespace scope (a member is reached through its class's
    name; a class declared ahead is one too, which ctags does not name), the names it declares anywhere
    (members and classes declared ahead too), the namespaces it opens outside a function (`using
    namespace`), and the names it declares in each namespace; and the names each namespace holds."""
    names = {f: set() for f in files}
    anywhere = {f: set() for f in files}
    opens = {f: set() for f in files}
    inside = {f: collections.defaultdict(set) for f in files}
    held = collections.defaultdict(set)
    with tempfile.NamedTemporaryFile('w', suffix='.list') as listing:
        listing.write('\n'.join(sorted(files)))
        listing.flush()
        tags = subprocess.run(['ctags', '--language-force=C++', f'--kinds-C++={TAG_KINDS}',
                               '--fields=+sK', '-f', '-', '-L', listing.name],
                              check=True, capture_output=True, text=True, errors='replace').stdout
    for line in tags.splitlines():
        fields = line.split('\t')
        if len(fields) < 4 or fields[1] not in names:
            continue
        anywhere[fields[1]].add(fields[0].split('::')[-1])
        scope = next((f for f in fields[4:] if f.split(':', 1)[0] in SCOPES), '')
        if scope.startswith(('class:', 'struct:', 'union:', 'function:')):
            continue
        name = fields[0].split('::')[-1]
        if fields[3] == 'using':
            opens[fields[1]].add(name)
            continue
        names[fields[1]].add(name)
        if scope.startswith('namespace:'):
            namespace = scope.split('::')[-1].split(':')[-1]
            held[namespace].add(name)
            inside[fields[1]][namespace].add(name)
    for f in files:
        ahead = set(FORWARD_DECLARATION.findall(text(f)))
        names[f] |= ahead
        anywhere[f] |= ahead
    return names, anywhere, opens, inside, held


def text(path, cache={}):
    """The file's code, its comments and literals blanked."""
    if path not in cache:
        with open(path, errors='replace') as f:
            cache[path] = COMMENT_OR_LITERAL.sub(' ', f.read())
    return cache[path]


def identifiers(path, cache={}):
    """The names the file looks up where it stands: a member (`a.b`, `a->b`) or a qualified name
    (`a::b`) is found through the name before it, which is looked at instead."""
    if path not in cache:
        code = text(path)
        cache[path] = set(UNQUALIFIED.findall(code)) | set(NUMBER_SUFFIX.findall(code))
    return cache[path]


def suspects(batch_list, headers):
    """(member, its command, folder) for each member that may take a name from the members before it."""
    everything = {os.path.realpath(m) for _, members, _ in batch_list for m in members}
    for files in headers.values():
        everything |= files
    names, anywhere, opens, inside, held = declared_names(everything)
    found = []
    for commands, members, directory in batch_list:
        before = set()
        opened = set()
        for member in members:
            path = os.path.realpath(member)
            own = headers[member] | {path}
            borrowed = set()
            for header in before - own:
                if header.startswith(ROOT + os.sep) and header.endswith('.h'):
                    borrowed |= names[header]
            # A name the member's own files declare in any scope (a member of its class, a class declared
            # ahead) is taken for that one: telling them apart needs the compiler.
            for header in own:
                borrowed -= anywhere[header]
            # What the members before opened is seen here too, unless this member is inside it already;
            # its own files declaring a name there do not make it seen.
            inside_already = {part for n in NAMESPACE_OPENED.findall(text(path)) for part in n.split('::')}
            for namespace in opened - inside_already:
                through = held[namespace] | LITERAL_SUFFIXES.get(namespace, set())
                for header in own:
                    through -= anywhere[header] - inside[header][namespace]
                borrowed |= through
            # The project's own headers may lean on the batch too; the system's are taken as they come.
            used = set()
            for header in own:
                if header.startswith(ROOT + os.sep):
                    used |= identifiers(header)
            if used & borrowed:
                found.append((member, commands[member], directory))
            before |= own
            opened |= opens[path]
    return found


def compile_alone(member, command, directory):
    done = subprocess.run(command + ['-fsyntax-only'], cwd=directory, capture_output=True, text=True)
    return member, done.returncode, done.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('-j', type=int, default=os.cpu_count())
    args = parser.parse_args()
    batch_list = batches(args.build)
    if not batch_list:
        sys.exit(f'{args.build} holds no unity batches: configure it with -DZORVY_UNITY=ON first')
    members = sum(len(m) for _, m, _ in batch_list)
    to_compile = suspects(batch_list, scan_headers(batch_list, args.j))
    print(f'{len(to_compile)} of {members} files in unity batches may borrow from the files before them: '
          'compiling them alone', flush=True)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for member, status, errors in pool.map(lambda s: compile_alone(*s), to_compile):
            if status != 0:
                failed.append(member)
                sys.stderr.write(errors)
    if failed:
        sys.stderr.write('These files do not compile alone (as the default build compiles them); '
                         'include what they use:\n  ' + '\n  '.join(failed) + '\n')
        sys.exit(1)


if __name__ == '__main__':
    main()
