#!/usr/bin/env python3
"""licencas.py LICENSE VERSION package-lock.json NODE_MODULES OUT [TITLE=FILE ...]

Writes the site's notices: Quibrel's licence, then the licence text of each
npm package the page bundles (every package of the lock that is no
development dependency), as npm ci installed it, then each TITLE=FILE: what
the compiler put into the module. A bundled package without a licence file
stops the build.
"""

import json
import pathlib
import sys

NOMES_DE_LICENCA = ("LICENSE", "LICENCE", "COPYING")


def ficheiro_de_licenca(pasta):
    for ficheiro in sorted(pasta.iterdir()):
        if ficheiro.is_file() and ficheiro.name.upper().split(".")[0] in NOMES_DE_LICENCA:
            return ficheiro
    return None


def seccao(titulo, texto):
    return f"{titulo}\n{'=' * len(titulo)}\n\n{texto.strip()}\n"


def main(licenca, versao, bloqueio, modulos, destino, *compilados):
    pacotes = json.loads(pathlib.Path(bloqueio).read_text(encoding="utf-8"))["packages"]
    partes = [seccao(f"Quibrel {versao} (MIT)", pathlib.Path(licenca).read_text(encoding="utf-8"))]
    for caminho, pacote in sorted(pacotes.items()):
        if not caminho or pacote.get("dev"):
            continue
        nome = caminho.rsplit("node_modules/", 1)[1]
        pasta = pathlib.Path(modulos).parent / caminho
        ficheiro = ficheiro_de_licenca(pasta) if pasta.is_dir() else None
        if ficheiro is None:
            sys.exit(f"licencas.py: {nome} is bundled, but {pasta} holds no licence file")
        partes.append(seccao(f"{nome} {pacote['version']} ({pacote.get('license', '?')})",
                             ficheiro.read_text(encoding="utf-8")))
    for compilado in compilados:
        titulo, ficheiro = compilado.split("=", 1)
        partes.append(seccao(titulo, pathlib.Path(ficheiro).read_text(encoding="utf-8")))
    pathlib.Path(destino).write_text(
        "The licences of what this page is made of: Quibrel itself, and what it bundles.\n\n"
        + "\n\n".join(partes), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
