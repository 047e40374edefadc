#!/usr/bin/env python3
"""Fails when a file of src/ or tools/ includes a header from a floor it may not use.

Each floor may include its own headers and those of the floors listed for it:
the floors run one way, from the shell down to the text helpers.
"""
import pathlib
import re
import sys

PERMITIDOS = {
    "texto": set(),
    "listagem": {"texto"},
    "ficheiros": {"texto"},
    "consola": {"ficheiros", "texto"},
    "web": {"consola", "ficheiros", "texto"},
    "disk": {"consola", "ficheiros", "listagem", "texto"},
    "shell": {"disk", "consola", "ficheiros", "listagem", "texto"},
    "programa": {"shell", "disk", "web", "consola", "ficheiros", "listagem", "texto"},
    # quibrel-mkdisco writes listings by the shell's own rules, and nothing else of it.
    "tools/mkdisco": {"listagem", "texto"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def andar_de(ficheiro: pathlib.Path, raiz: pathlib.Path) -> str:
    relativo = ficheiro.relative_to(raiz).parts
    if relativo[0] == "src":
        return relativo[1]
    return "/".join(relativo[:2])


def main() -> int:
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faltas = []
    fontes = [f for pasta in ("src", "tools/mkdisco") for f in (raiz / pasta).rglob("*")
              if f.suffix in (".h", ".cpp") and "tests" not in f.relative_to(raiz).parts]
    for ficheiro in sorted(fontes):
        andar = andar_de(ficheiro, raiz)
        if andar not in PERMITIDOS:
            faltas.append(f"{ficheiro.relative_to(raiz)}: the floor {andar} is not in the table")
            continue
        for numero, linha in enumerate(ficheiro.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(linha)
            if not m:
                continue
            alvo = m.group(1)
            if alvo != andar.split("/")[-1] and alvo not in PERMITIDOS[andar]:
                faltas.append(f"{ficheiro.relative_to(raiz)}:{numero}: {andar} may not include {alvo}/")
    for falta in faltas:
        print(falta)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
