#!/bin/bash
# Captures the output, exit status and written files of a list of radioprog
# command-line invocations (show, diff, check, set, import, history, read and
# program through radiosim, the help of each, faulty files) into OUT_DIR, so
# that two builds can be compared with diff -r.
#
#   scripts/cli-capture.sh BUILD_DIR OUT_DIR   # BUILD_DIR holds radioprog and radiosim
#   scripts/cli-capture.sh compare BUILD_DIR BEFORE_DIR
#
# compare captures into a temporary folder and diffs it against BEFORE_DIR.
# Temporary paths are written as TMP, the service record's times as TIME.
set -u
src=$(cd "$(dirname "$0")/.." && pwd)  # for the sample radio (tools/sample_radio.json)
mode=capture
if [ "$1" = compare ]; then mode=compare; shift; fi
build=$(cd "$1" && pwd) out=$2
rp=$build/radioprog sim=$build/radiosim
if [ "$mode" = compare ]; then
  before=$(cd "$out" && pwd); out=$(mktemp -d)
fi
mkdir -p "$out"; out=$(cd "$out" && pwd)
work=$(mktemp -d); chmod 700 "$work"; cd "$work"
mkdir -m 700 data
cat > radioprog.conf <<EOF
[access]
low  = \$6\$xFj4sWBF.BqEtnNY\$vuSMcp2lPG16550A21L.Khl7k887/IHiRgiOaekuiAKvmBEnlnkAtFANWsosAgIAAUjNLXOi/8y7mCs6qDKpI0
high = \$6\$24G5pTAiSBtcy/0D\$LUUfyk.v7KAw/mvCy8a9ZIM55zOb2rbOExylwkKo.iITbaiqwBDpwmu67./aWgkwneO1h4t/CRQpiJcEwijRp1
[printer]
target = ./listings.txt
[journal]
path = $work/data/service.db
EOF
chmod 600 radioprog.conf
echo ENGINEER > high.pw; echo TECH > low.pw; echo WRONG > wrong.pw

# run NAME COMMAND...: stdout, stderr and status of one invocation.
run() {
  local name=$1; shift
  "$@" > "$out/$name.out" 2> "$out/$name.err" < /dev/null
  echo $? > "$out/$name.rc"
  sed -i "s|$work|TMP|g; s|[0-9]\{4\}-[0-9][0-9]-[0-9][0-9][T ][0-9:]\{8\}Z\?|TIME|g" \
    "$out/$name.out" "$out/$name.err"
}
# run_in NAME INPUT COMMAND...: the same with INPUT on standard input.
run_in() {
  local name=$1 input=$2; shift 2
  "$@" > "$out/$name.out" 2> "$out/$name.err" < "$input"
  echo $? > "$out/$name.rc"
  sed -i "s|$work|TMP|g" "$out/$name.out" "$out/$name.err"
}
# keep NAME FILE: the bytes of a file written.
keep() { if [ -f "$2" ]; then od -An -tx1 -v "$2" > "$out/$1.bytes"; else echo none > "$out/$1.bytes"; fi; }

R="$rp --config $work/radioprog.conf"

for c in "" show diff check set import history read program; do
  run "help-${c:-main}" $R $c --help
done
run version $R --version

# A radio: read it (the base file of what follows); program it later.
cp "$src/tools/sample_radio.json" radio.json
"$sim" --fast --memory radio.json --link "$work/radio" --log sim.log > /dev/null & simpid=$!
for i in $(seq 50); do [ -e radio ] && break; sleep 0.1; done
run read $R read --port "$work/radio" -o read.rpd --password-fd 3 3< high.pw; keep read read.rpd

# Data files: the default set, the radio's changed, faulty ones.
echo '{"format":1,"pages":[]}' > empty.json
run import-default $R import empty.json -o default.rpd; keep import-default default.rpd
cp read.rpd changed.rpd
run set-changed $R set changed.rpd 2=346 105=7 10.02="SC 351" --password-fd 3 3< high.pw; keep set-changed changed.rpd
cp read.rpd low.rpd
run set-low-network $R set low.rpd 23=2 --password-fd 3 3< low.pw; keep set-low-network low.rpd
run set-low-unit $R set low.rpd 105=3 --password-fd 3 3< low.pw; keep set-low-unit low.rpd
run set-wrong-password $R set low.rpd 2=5 --password-fd 3 3< wrong.pw
run set-no-item $R set low.rpd 99.99=5 --password-fd 3 3< high.pw
run set-no-equals $R set low.rpd 2 --password-fd 3 3< high.pw
run set-refused $R set low.rpd 2=ABC --password-fd 3 3< high.pw; keep set-refused low.rpd
run_in set-stdin read.rpd $R set - 2=77 --password-fd 3 3< high.pw
head -c 1000 read.rpd > truncated.rpd
head -c 1503 read.rpd > old1503.rpd
head -c 1583 read.rpd > old1583.rpd
echo "not a data file at all, just text of some length ........................" > text.rpd
cp read.rpd version.rpd; printf '\x03\x00' | dd of=version.rpd bs=1 seek=0 conv=notrunc 2>/dev/null

for f in default read changed truncated old1503 old1583 text version missing; do
  run "show-$f" $R show $f.rpd
  run "check-$f" $R check $f.rpd
done
run show-json $R show default.rpd --json
run show-json-changed $R show changed.rpd --json
run_in show-stdin changed.rpd $R show -
run check-explain $R check changed.rpd --explain
run_in check-stdin changed.rpd $R check -

run diff-same $R diff default.rpd default.rpd
run diff-changed $R diff default.rpd changed.rpd
run diff-json $R diff default.rpd changed.rpd --json
run diff-old $R diff old1503.rpd changed.rpd
run diff-missing $R diff default.rpd missing.rpd
run diff-truncated $R diff truncated.rpd default.rpd
run diff-both-stdin $R diff - -
run_in diff-stdin changed.rpd $R diff default.rpd -

# import: the JSON of show, changed, and faulty forms.
$R show changed.rpd --json > changed.json
run import-same $R import changed.json -o imported.rpd; keep import-same imported.rpd
sed 's/"346"/"347"/' changed.json > edited.json
run import-edited $R import edited.json -o edited.rpd --password-fd 3 3< high.pw; keep import-edited edited.rpd
run import-edited-wrong $R import edited.json -o edited2.rpd --password-fd 3 3< wrong.pw; keep import-edited-wrong edited2.rpd
python3 - <<'EOF'
import json
f = json.load(open("changed.json"))
del f["image"]
json.dump(f, open("noimage.json", "w"))
f["format"] = 2
json.dump(f, open("format2.json", "w"))
g = json.load(open("changed.json"))
g["image"] = g["image"][:3]
json.dump(g, open("shortimage.json", "w"))
g["image"] = ["zz"]
json.dump(g, open("badimage.json", "w"))
EOF
run import-noimage $R import noimage.json -o noimage.rpd --password-fd 3 3< high.pw; keep import-noimage noimage.rpd
for j in format2 shortimage badimage; do run "import-$j" $R import $j.json -o $j.rpd; done
echo '{"format":1,"pages":[' > broken.json
run import-broken $R import broken.json -o broken.rpd
run import-missing $R import missing.json -o x.rpd
run_in import-stdout changed.json $R import - -o -

run program $R program --port "$work/radio" changed.rpd --verify --password-fd 3 3< high.pw
run program-truncated $R program --port "$work/radio" truncated.rpd --password-fd 3 3< high.pw
run_in program-stdin changed.rpd $R program --port "$work/radio" - --password-fd 3 3< high.pw
kill $simpid; wait $simpid 2>/dev/null
run history $R history
run history-json $R history --json
run history-image $R history --image 1 -o image.rpd; keep history-image image.rpd
run history-image-2 $R history --image 3 -o image2.rpd; keep history-image-2 image2.rpd
run history-image-none $R history --image 99 -o none.rpd
run history-image-alone $R history --image 1
run history-bad $R history --serial x

cd /; rm -rf "$work"
if [ "$mode" = compare ]; then
  if diff -r "$before" "$out"; then echo "cli-capture: all $(ls "$out" | grep -c '\.rc$') invocations as before"; rm -rf "$out"
  else echo "cli-capture: differences (after in $out)"; exit 1; fi
fi
