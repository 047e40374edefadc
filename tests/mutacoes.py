#!/usr/bin/env python3
"""How much the suite holds: applies one-line changes, one at a time, to a
copy of the tree and reports which of them some test catches.

Usage: tests/mutacoes.py [--lista FILE] [--so 1,4,7] [--jobs N] [--pasta DIR] [--verificar]

Each change of the list (tests/mutacoes.txt unless --lista) names a file,
an exact text of it and its replacement. The copy is built and its whole
suite run once as it is; then, for each change, the file is changed, the
copy rebuilt, the quick tests run (ctest -LE lento) and, when they all
pass, the rest (ctest -L lento). A change whose text is no longer in its
file, or is there more than once, is "not applicable": it is never put
elsewhere. Slow (minutes a change): a tool for developers, not part of
`make test`.

The list's format, one change a paragraph:

    @ src/disk/cd.cpp
    - if (linha.substr(3) == "C:\\\\") {
    + if (linha.substr(3) == "c:\\\\") {

the text after "- " and "+ " taken exactly, to the line's end; lines that
start with "#" are comments.
"""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

RAIZ = pathlib.Path(__file__).resolve().parent.parent


def ler_lista(caminho: pathlib.Path):
    """The changes, as (number, file, original, replacement)."""
    mudancas, actual = [], {}
    for numero, linha in enumerate(caminho.read_text(encoding="utf-8").splitlines(), 1):
        if linha.startswith("#"):
            continue
        if not linha.strip():
            actual = {}
            continue
        marca, texto = linha[:2], linha[2:]
        if marca == "@ ":
            actual = {"ficheiro": texto.strip(), "linha": numero}
        elif marca == "- " and "ficheiro" in actual:
            actual["original"] = texto
        elif marca == "+ " and "original" in actual:
            mudancas.append((len(mudancas) + 1, actual["ficheiro"], actual["original"], texto))
            actual = {}
        else:
            sys.exit(f"{caminho}:{numero}: expected '@ file', '- text' or '+ text'")
    return mudancas


def correr(comando, pasta, limite_s):
    """Exit status and output of `comando`; a run past `limite_s` counts as a failure."""
    try:
        r = subprocess.run(comando, cwd=pasta, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=limite_s, text=True, errors="replace")
        return r.returncode, r.stdout
    except subprocess.TimeoutExpired as e:
        saida = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        return 124, saida + f"\n(stopped after {limite_s} s)"


def falhados(saida: str):
    """The names of the tests ctest says failed."""
    return re.findall(r"^\s*\d+ - (\S+) \(", saida, re.MULTILINE)


class Copia:
    """A copy of the tree, built in its own build folder."""

    def __init__(self, pasta: pathlib.Path, jobs: int):
        self.pasta, self.jobs = pasta, jobs
        self.build = pasta / "build"

    def preparar(self):
        ficheiros = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=RAIZ,
                                   stdout=subprocess.PIPE, check=True).stdout.split(b"\0")
        for nome in filter(None, ficheiros):
            origem = RAIZ / os.fsdecode(nome)
            if origem.is_file():
                destino = self.pasta / os.fsdecode(nome)
                # Only what differs is written, and at the time of writing:
                # a build kept in --pasta from an earlier run then sees every
                # file that is not what it was built from.
                if destino.is_file() and destino.read_bytes() == origem.read_bytes():
                    continue
                destino.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(origem, destino)
                shutil.copymode(origem, destino)
        # The copy is no git checkout: the package's test, which builds from
        # a clone of the sources, cannot run in it.
        return correr(["cmake", "-S", ".", "-B", "build", "-DQUIBREL_PACOTE=OFF"], self.pasta, 600)

    def construir(self):
        return correr(["cmake", "--build", "build", "-j", str(self.jobs)], self.pasta, 1800)

    def testar(self, rotulo):
        comando = ["ctest", "--test-dir", "build", "-j", str(self.jobs), "--timeout", "300",
                   "--no-tests=ignore", "--stop-on-failure"] + rotulo
        return correr(comando, self.pasta, 3600)

    def tudo(self):
        """'built and passed', or why not, with the failing tests."""
        estado, saida = self.construir()
        if estado != 0:
            return "does not build", [saida.strip().splitlines()[-1] if saida.strip() else ""]
        for rotulo, nome in ((["-LE", "lento"], "quick tests"), (["-L", "lento"], "slow tests")):
            estado, saida = self.testar(rotulo)
            if estado != 0:
                return f"caught by the {nome}", falhados(saida)[:3] or [saida.strip().splitlines()[-1]]
        return "survived", []


def aplicar(copia: Copia, ficheiro, original, nova):
    """The file's text before the change, or None when the change does not apply."""
    caminho = copia.pasta / ficheiro
    if not caminho.is_file():
        return None
    texto = caminho.read_bytes()
    antes = original.encode("utf-8")
    if texto.count(antes) != 1:
        return None
    caminho.write_bytes(texto.replace(antes, nova.encode("utf-8")))
    return texto


def repor(copia: Copia, ficheiro, texto):
    caminho = copia.pasta / ficheiro
    caminho.write_bytes(texto)
    # A later mtime than the build's, so that the build sees the file again.
    agora = time.time() + 1
    os.utime(caminho, (agora, agora))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lista", type=pathlib.Path, default=RAIZ / "tests" / "mutacoes.txt")
    parser.add_argument("--so", help="only these changes, by number: 1,4,7")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--pasta", type=pathlib.Path, help="where the copy goes (kept); a temporary folder otherwise")
    parser.add_argument("--verificar", action="store_true",
                        help="only say which changes apply to the tree as it is, building nothing")
    args = parser.parse_args()
    mudancas = ler_lista(args.lista)
    if args.so:
        escolhidas = {int(n) for n in args.so.split(",")}
        mudancas = [m for m in mudancas if m[0] in escolhidas]
    if args.verificar:
        faltam = [m for m in mudancas if not (RAIZ / m[1]).is_file() or
                  (RAIZ / m[1]).read_bytes().count(m[2].encode("utf-8")) != 1]
        for numero, ficheiro, original, _ in faltam:
            print(f"{numero}: not applicable in {ficheiro}: {original.strip()}")
        print(f"{len(mudancas) - len(faltam)} of {len(mudancas)} changes apply.")
        return 1 if faltam else 0

    temporaria = None
    if args.pasta:
        args.pasta.mkdir(parents=True, exist_ok=True)
        pasta = args.pasta
    else:
        temporaria = tempfile.TemporaryDirectory(prefix="quibrel-mutacoes-")
        pasta = pathlib.Path(temporaria.name)
    copia = Copia(pasta, args.jobs)
    estado, saida = copia.preparar()
    if estado != 0:
        print(saida)
        return 2
    resultado, detalhe = copia.tudo()
    if resultado != "survived":
        print(f"The unchanged tree does not pass: {resultado} {' '.join(detalhe)}")
        return 2

    contas = {}
    print("| # | file | change | result |\n|---|---|---|---|")
    for numero, ficheiro, original, nova in mudancas:
        texto = aplicar(copia, ficheiro, original, nova)
        if texto is None:
            resultado, detalhe = "not applicable", []
        else:
            resultado, detalhe = copia.tudo()
            repor(copia, ficheiro, texto)
        tipo = "caught" if resultado.startswith("caught") else resultado
        contas[tipo] = contas.get(tipo, 0) + 1
        mudanca = f"`{original.strip()}` → `{nova.strip()}`".replace("|", "\\|")
        nota = f" ({', '.join(detalhe)})" if detalhe else ""
        print(f"| {numero} | {ficheiro} | {mudanca} | {resultado}{nota} |".replace("\n", " "), flush=True)
    resumo = ", ".join(f"{contas.get(t, 0)} {t}" for t in ("caught", "survived", "does not build", "not applicable"))
    print(f"\nOf {len(mudancas)} changes: {resumo}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
