#!/usr/bin/env python3
"""Lists file-local names (anonymous namespace, static, namespace-scope const, type aliases) that
more than one .cpp of a unity-built target defines. In one batch such a pair fails to compile or,
for functions of different parameters, quietly becomes an overload set: share one helper or
rename (cmake/FastBuild.cmake). A rough reader of C++, not a parser. Exits 1 when it lists any.
Usage: cmake/unity-clashes.py [target=folder,folder ...]; without arguments, every target of the
project as CMakeLists.txt makes them (run from the source folder)."""
import re, sys, os, collections

def strip(src):
    src = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', src, flags=re.S)
    out = []; i = 0; n = len(src)
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i); i = n if j < 0 else j; continue
        if src.startswith('/*', i):
            j = src.find('*/', i + 2); i = n if j < 0 else j + 2; out.append(' '); continue
        if c in '"\'':
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == '\\' else 1
            out.append('""' if c == '"' else "''"); i = j + 1; continue
        out.append(c); i += 1
    text = ''.join(out)
    text = re.sub(r'^\s*#.*?(?<!\\)$', '', text, flags=re.M)  # preprocessor lines
    return text

def decl_name(decl):
    d = re.sub(r'^template\s*<.*?>\s*', '', decl.strip(), flags=re.S)
    if not d or d.startswith(('typedef', 'friend', 'extern', 'using namespace', 'static_assert')):
        return None, None
    m = re.match(r'(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)', d)
    if m:
        return m.group(1), 'type'
    m = re.match(r'using\s+(\w+)\s*=\s*(.*)$', d, flags=re.S)
    if m:
        return m.group(1), 'alias=' + re.sub(r'\s+', '', m.group(2))
    head = re.split(r'=', d, 1)[0]
    m = re.search(r'([\w:~]+)\s*\(', head)
    if m:
        name = m.group(1)
        if '::' in name or name.startswith('operator'):
            return None, None
        return name, 'func'
    m = re.search(r'([\w:]+)\s*(?:\[[^\]]*\])?\s*(?:\{.*)?$', head.strip(), flags=re.S)
    if m and '::' not in m.group(1):
        return m.group(1), 'var'
    return None, None

def local_names(path):
    src = strip(open(path, encoding='utf-8', errors='replace').read())
    names = {}
    stack = []  # 'anon', 'ns', or 'other'
    buf = []
    i = 0; n = len(src)
    def at_ns():
        return all(s in ('anon', 'ns') for s in stack)
    def record(decl):
        if not at_ns():
            return
        name, kind = decl_name(decl)
        if not name or name.isupper():
            return
        if kind.startswith('alias'):
            names[name] = kind
            return
        d = decl.strip()
        local = 'anon' in stack or re.match(r'(template\s*<.*?>\s*)?static\b', d, flags=re.S) \
            or (kind == 'var' and re.search(r'\b(const|constexpr)\b', d) and not re.search(r'\b(inline|extern)\b', d))
        if local:
            names[name] = kind
    while i < n:
        c = src[i]
        if c == '{':
            s = ''.join(buf).strip()
            if at_ns() and re.search(r'(^|[;}\s])namespace\s*$', ' ' + s):
                stack.append('anon'); buf = []; i += 1; continue
            if at_ns() and re.search(r'namespace\s+[\w:]+\s*$', s):
                stack.append('ns'); buf = []; i += 1; continue
            if at_ns() and re.match(r'extern\s*""\s*$', s):
                stack.append('ns'); buf = []; i += 1; continue
            # body of something: skip to matching brace
            if at_ns():
                record(s)
            depth = 1; i += 1
            while i < n and depth:
                if src[i] == '{': depth += 1
                elif src[i] == '}': depth -= 1
                i += 1
            # a class or variable continues to ';'; a function ends here
            if re.match(r'(template\s*<.*?>\s*)?(struct|class|union|enum)\b', s, flags=re.S) or re.search(r'=\s*$', s) or re.search(r'[\w\]>]\s*$', s) and not re.search(r'\)\s*(const|override|noexcept|final|->\s*[\w:<>,\s*&]+)?\s*$', s) :
                buf = ['@']  # swallow to ';'
            else:
                buf = []
            continue
        if c == '}':
            if stack: stack.pop()
            buf = []; i += 1; continue
        if c == ';':
            s = ''.join(buf).strip()
            if s and s != '@':
                record(s)
            buf = []; i += 1; continue
        buf.append(c); i += 1
    return names

def project_targets():
    targets = ['%s=src/%s' % (d, d) for d in sorted(os.listdir('src')) if d not in ('platform', 'app')]
    targets += ['portal-client=src/app', 'sample_portal=sample-portal/src']
    targets += ['platform_%s=src/platform/%s' % (d, d) for d in sorted(os.listdir('src/platform'))]
    tests = sorted({root for root, _, files in os.walk('tests') if any(f.endswith('.cpp') for f in files)
                    and not root.startswith(('tests/support', 'tests/data'))})
    return targets + ['tst_%s=%s' % (t[len('tests/'):].replace('/', '_'), t) for t in tests]

def main():
    groups = collections.defaultdict(list)
    found = False
    for group in sys.argv[1:] or project_targets():
        name, _, dirs = group.partition('=')
        for d in dirs.split(','):
            if os.path.isfile(d):
                groups[name].append(d); continue
            for root, _, files in os.walk(d):
                for f in files:
                    if f.endswith('.cpp'):
                        groups[name].append(os.path.join(root, f))
    for name, files in groups.items():
        where = collections.defaultdict(list)
        for f in sorted(files):
            for nm, kind in local_names(f).items():
                where[nm].append((f, kind))
        for nm, entries in sorted(where.items()):
            fs = [f for f, _ in entries]
            kinds = {k for _, k in entries}
            if len(kinds) == 1 and next(iter(kinds)).startswith('alias='):
                continue  # the same alias again is allowed
            if len(fs) > 1:
                print(f'{name}\t{nm}\t' + ' '.join(fs))
                found = True
    return 1 if found else 0

if __name__ == '__main__':
    sys.exit(main())
