# Seeded random births for the comparison scripts (sourced, not run): the
# same seed gives the same lines, so two builds read the same input.

# The last year an owner is drawn from: every day of it, in either calendar
# (a lunar year ends by late February of the next solar year), lies before
# today, and the owner commands refuse a birth after today.
past_birth_year() { echo $(($(date +%Y) - 2)); }

# random_births SEED COUNT LAST_YEAR HOURS: COUNT lines "Y-M-D H:M 男|女" for
# `pillars -`, years 1901 to LAST_YEAR, hours 0 to HOURS-1.
random_births() {
  awk -v seed="$1" -v count="$2" -v last="$3" -v hours="$4" 'BEGIN {
    srand(seed)
    split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
    for (i = 0; i < count; i++) {
      y = 1901 + int(rand() * (last - 1900)); m = 1 + int(rand() * 12); d = 1 + int(rand() * days[m])
      printf "%d-%d-%d %d:%d %s\n", y, m, d, int(rand() * hours), int(rand() * 60), rand() < 0.5 ? "男" : "女"
    }
  }'
}

# random_owners SEED COUNT LAST_YEAR: COUNT lines "surname given sex calendar
# date hour minute", about 30% of them lunar, years 1901 to LAST_YEAR.
random_owners() {
  awk -v seed="$1" -v count="$2" -v last="$3" 'BEGIN {
    srand(seed)
    split("张 李 王 赵 陈 刘 杨 黄 周 吴", s, " "); split("三 小明 伟 敏 强 洋 光 河 云 海", g, " ")
    for (i = 0; i < count; i++) {
      lunar = rand() < 0.3
      y = 1901 + int(rand() * (last - 1900)); m = 1 + int(rand() * 12); d = 1 + int(rand() * (lunar ? 29 : 28))
      printf "%s %s %s %s %d-%d-%d %d %d\n", s[1 + int(rand() * 10)], g[1 + int(rand() * 10)],
        rand() < 0.5 ? "男" : "女", lunar ? "lunar" : "solar", y, m, d, int(rand() * 24), int(rand() * 60)
    }
  }'
}
