#!/usr/bin/env bash
# scripts/install-deps against a package manager whose lock another process holds.
# apt-get, dpkg-query and sudo are stand-ins on PATH, so nothing is installed and the
# machine's own lock is never touched:
#   the stand-in apt-get refuses with the lock message of apt-get its first LOCKED runs.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# Every package is installed but the one named in MISSING.
[[ "${!#}" == "${MISSING:-}" ]] && exit 1
printf 'install ok installed'
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$WORK/calls"
runs=$(wc -l <"$WORK/calls")
if (( runs <= LOCKED )); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
if [[ -n "${BROKEN:-}" ]]; then
  echo "E: Unable to locate package $BROKEN" >&2
  exit 100
fi
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

failures=0
# name | missing package | locked runs | wait limit (s) | broken package | expected status | expected apt-get calls | text expected in the output
cases=(
  "nothing missing|||5||0|0|"
  "lock free|cmake|0|5||0|2|Installing: cmake"
  "lock held for two tries|cmake|2|5||0|4|its lock is held by process 4242 (unattended-upgr)"
  "lock held past the limit|cmake|100|2||100|3|still held after 2 s"
  "another failure is not waited for|cmake|0|5|cmake|100|1|Unable to locate package cmake"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name missing locked limit broken want_status want_calls want_text <<<"$row"
  : >"$work/calls"
  status=0
  output=$(PATH="$work/bin:$PATH" WORK=$work MISSING=$missing LOCKED=${locked:-0} BROKEN=$broken \
    MORVIK_APT_LOCK_WAIT=$limit MORVIK_APT_LOCK_POLL=1 "$script" 2>&1) || status=$?
  calls=$(wc -l <"$work/calls")
  waits=$(grep -c 'waiting for it to finish' <<<"$output" || true)
  problems=()
  (( status == want_status )) || problems+=("status $status, expected $want_status")
  (( calls == want_calls )) || problems+=("$calls apt-get runs, expected $want_calls")
  [[ -z "$want_text" ]] || grep -qF "$want_text" <<<"$output" || problems+=("no \"$want_text\"")
  if [[ "$name" == "lock held for two tries" ]] && (( waits != 2 )); then
    problems+=("$waits waiting messages, expected 2")
  fi
  if (( ${#problems[@]} )); then
    failures=$(( failures + 1 ))
    printf 'FAILED %s: %s\n--- output:\n%s\n---\n' "$name" "${problems[*]}" "$output"
  else
    echo "ok $name"
  fi
done
exit $(( failures > 0 ))
