#!/usr/bin/env bash
# Pictures a tree of 200,000 entries with quibrel-mkdisco and compares the
# time with `find -printf '%s %t %p\n'` over the same warm tree; also the
# peak memory with the tree one level deep and with it ten times deeper.
# Usage: bench/mkdisco/correr.sh [BUILD]   (BUILD defaults to build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
ferramenta=$build/quibrel-mkdisco
[[ -x $ferramenta ]] || { echo "falta $ferramenta: corra make primeiro" >&2; exit 2; }

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

# 200,000 entries: 1,000 folders of 199 files each, two levels deep.
fazer_arvore() {
  local raiz=$1
  python3 - "$raiz" <<'PY'
import os, sys
raiz = sys.argv[1]
for a in range(20):
    for b in range(50):
        pasta = os.path.join(raiz, f"grupo{a:02d}", f"pasta{b:02d}")
        os.makedirs(pasta)
        for c in range(199):
            open(os.path.join(pasta, f"ficheiro{c:03d}.dat"), "w").close()
PY
}
# The same number of entries down one chain of 100 folders, for memory.
fazer_arvore_funda() {
  local raiz=$1
  python3 - "$raiz" <<'PY'
import os, sys
pasta = sys.argv[1]
for nivel in range(100):
    pasta = os.path.join(pasta, f"nivel{nivel:03d}")
    os.makedirs(pasta)
    for c in range(1999):
        open(os.path.join(pasta, f"f{c:04d}.dat"), "w").close()
PY
}

fazer_arvore "$trabalho/larga"
entradas=$(find "$trabalho/larga" -mindepth 1 | wc -l)
echo "árvore: $entradas entradas"

melhor() {  # the best of five runs, in seconds
  local melhor=
  for _ in 1 2 3 4 5; do
    local inicio fim
    inicio=$(date +%s.%N)
    "$@" > /dev/null
    fim=$(date +%s.%N)
    melhor=$(python3 -c "a=$fim-$inicio; b='$melhor'; print(a if not b or a<float(b) else b)")
  done
  echo "$melhor"
}

find "$trabalho/larga" -printf '%s %t %p\n' > /dev/null  # warm the cache
t_find=$(melhor find "$trabalho/larga" -printf '%s %t %p\n')
mkdir "$trabalho/saida"
t_mkdisco=$(melhor "$ferramenta" --force -o "$trabalho/saida" "$trabalho/larga")
python3 -c "print(f'find: {$t_find:.3f} s   quibrel-mkdisco: {$t_mkdisco:.3f} s   razão: {$t_mkdisco/$t_find:.2f} (objectivo: <= 2)')"
ls -l "$trabalho/saida/DISCO.TXT" | awk '{print "DISCO.TXT: " $5 " bytes"}'

pico() {  # peak resident memory of one run, in KiB
  /usr/bin/time -f %M "$ferramenta" --force -o "$trabalho/saida" "$1" 2>&1 >/dev/null | tail -1
}
if [[ -x /usr/bin/time ]]; then
  fazer_arvore_funda "$trabalho/funda"
  pequena=$trabalho/pequena
  mkdir -p "$pequena/uma"
  echo "memória de pico: árvore larga $(pico "$trabalho/larga") KiB," \
       "100 níveis de 2000 entradas $(pico "$trabalho/funda") KiB," \
       "uma pasta vazia $(pico "$pequena") KiB"
else
  echo "(sem /usr/bin/time: a memória não foi medida)"
fi
