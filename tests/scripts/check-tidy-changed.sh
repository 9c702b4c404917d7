#!/bin/sh
# scripts/check-tidy --changed in a small repository of its own: which files a change hands to
# clang-tidy (a stand-in that logs them and fails on the files listed in FAIL_ON), and that a
# finding fails the check. Its sources: engine/a.cpp includes engine/a.h, apps/c.cpp includes
# apps/c.h, which includes engine/a.h, and engine/b.cpp includes neither.
#
#   tests/scripts/check-tidy-changed.sh REPO_ROOT
set -eu
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/engine" "$repo/apps" "$repo/build" "$tmp/bin"
cp "$root/scripts/check-tidy" "$repo/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/install-deps"
chmod +x "$repo/scripts/install-deps"
cat >"$tmp/bin/clang-tidy" <<'TIDY'
#!/bin/sh
status=0
for a in "$@"; do
  case $a in
    *.cpp)
      echo "$a" >>"$TIDY_LOG"
      if grep -qx "$a" "$FAIL_ON"; then echo "$a:1:1: error: a finding"; status=1; fi ;;
  esac
done
exit $status
TIDY
chmod +x "$tmp/bin/clang-tidy"

cd "$repo"
echo 'int A();' >engine/a.h
printf '#include "engine/a.h"\nint A() { return 1; }\n' >engine/a.cpp
echo 'int B() { return 2; }' >engine/b.cpp
printf '#include "engine/a.h"\n' >apps/c.h
printf '#include "apps/c.h"\nint C() { return 3; }\n' >apps/c.cpp
echo 'Checks: -*' >.clang-tidy
echo '/build/' >.gitignore
echo '[]' >build/compile_commands.json
cat >build/build.ninja <<'NINJA'
rule cxx
  command = c++ -MD -MF $out.d -I.. -c $in -o $out
  depfile = $out.d
  deps = gcc
build a.o: cxx ../engine/a.cpp
build b.o: cxx ../engine/b.cpp
build c.o: cxx ../apps/c.cpp
NINJA
ninja -C build >/dev/null
git init -q -b main
git -c user.name=t -c user.email=t@t add -A
git -c user.name=t -c user.email=t@t commit -qm base

failed=0
export TIDY_LOG=$tmp/log FAIL_ON=$tmp/fail-on
# case | what the change does | the files checked (sorted), or the exit status it must end with
check() {
  name=$1 change=$2 want=$3
  git checkout -q main
  git reset -q --hard
  git clean -qfd
  git branch -qD topic 2>/dev/null || true
  git checkout -qb topic
  : >"$TIDY_LOG"
  : >"$FAIL_ON"
  sh -c "$change"
  status=0
  PATH="$tmp/bin:$PATH" JOBS=2 scripts/check-tidy --changed main \
    >"$tmp/out" 2>&1 || status=$?
  got=$(sort "$TIDY_LOG" | tr '\n' ' ' | sed 's/ $//')
  case $want in
    exit*) got="exit $status" ;;
    *) [ "$status" -eq 0 ] || got="$got (exit $status)" ;;
  esac
  if [ "$got" != "$want" ]; then
    echo "$name: checked [$got], expected [$want]"
    sed 's/^/    /' "$tmp/out"
    failed=1
  fi
}
git_commit='git -c user.name=t -c user.email=t@t commit -qam change'
check "a header checks every source it reaches" 'echo "int A2();" >>engine/a.h' \
  "apps/c.cpp engine/a.cpp"
check "a header included once" 'echo "int C2();" >>apps/c.h' "apps/c.cpp"
check "a source checks itself" 'echo "int B2();" >>engine/b.cpp' "engine/b.cpp"
check "a committed change" "echo 'int C2();' >>apps/c.cpp && $git_commit" "apps/c.cpp"
check "a new source" 'echo "int D();" >engine/d.cpp' "engine/d.cpp"
check "a deleted source" 'git rm -q engine/b.cpp' ""
check "the checks changed" 'echo "# more" >>.clang-tidy' "apps/c.cpp engine/a.cpp engine/b.cpp"
check "nothing changed" 'true' ""
check "a finding fails" 'echo "int B2();" >>engine/b.cpp; echo engine/b.cpp >"$FAIL_ON"' "exit 1"
# Last: it renames main away.
check "no base to compare with" 'git branch -qm main other' "exit 2"
exit $failed
