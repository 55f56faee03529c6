# Draws the lookups' times as multiples of each path's floor (a NUL scan of its own width) by text
# size, one panel per search path (the
# processors users have: AVX2, SSE2 and AVX-512), one pair of lines per data set, from the ratios
# vq_bench writes (--ratios). scripts/bench.sh runs it:
#   gnuplot -e "ratios='FILE'; machine='TEXT'; output='FILE.svg'" bench/plot_ratios.gp
# The solid line of a data set is the mean of its fixed-key full scans, the dashed line the median
# of the 32 random checksum keys, each framed in the last record. A path this processor cannot
# run has no lines, and its panel says so.
set terminal svg size 1380,600 dynamic font "sans,12" background "white"
set output output
set multiplot layout 1,3 title "Lookup time as a multiple of a NUL scan of the path's own width over the same text\n{/*0.8 ".machine."}"
set logscale x 2
set xtics ("256 KB" 262144, "1 MB" 1048576, "10 MB" 10485760, "100 MB" 104857600)
set xrange [200000:140000000]
set yrange [0:6]
set ylabel "× the path's NUL scan"
set grid ytics
set key below font ",10" samplen 2 maxrows 3
set style data linespoints
# awk keeps one data set's rows of one path and kind of case, averaged, in size order.
fixed(data, path) = sprintf("< awk -F'\\t' '$1 == \"%s\" && $4 == \"%s\" && $3 !~ /^random/ {s[$2] += $5; n[$2]++} END {for (b in s) print b, s[b] / n[b]}' %s | sort -n", data, path, ratios)
random(data, path) = sprintf("< awk -F'\\t' '$1 == \"%s\" && $4 == \"%s\" && $3 == \"random_framed_median\" {print $2, $5}' %s | sort -n", data, path, ratios)
rows(path) = system(sprintf("awk -F'\\t' '$4 == \"%s\"' %s | wc -l", path, ratios)) + 0
do for [path in "avx2 sse2 avx512"] {
  set title (path eq "avx2" ? "AVX2 (most PCs)" : path eq "sse2" ? "SSE2 (older PCs)" : "AVX-512")
  if (rows(path) == 0) {
    set label 1 "not measured: this processor has no ".(path eq "avx512" ? "AVX-512BW" : path) at graph 0.5, graph 0.5 center
    plot 1 title "NUL scan" lc "black" lw 1 dt 2 with lines
    unset label 1
  } else {
    plot fixed("plain", path) using 1:2 title "plain" lc rgb "#1f77b4" lw 2 pt 7, \
         random("plain", path) using 1:2 title "plain, random keys" lc rgb "#1f77b4" lw 2 pt 6 dt 2, \
         fixed("hex", path) using 1:2 title "hex columns" lc rgb "#d62728" lw 2 pt 5, \
         random("hex", path) using 1:2 title "hex columns, random keys" lc rgb "#d62728" lw 2 pt 4 dt 2, \
         fixed("words", path) using 1:2 title "words" lc rgb "#2ca02c" lw 2 pt 9, \
         random("words", path) using 1:2 title "words, random keys" lc rgb "#2ca02c" lw 2 pt 8 dt 2, \
         fixed("hexdense", path) using 1:2 title "hex-dense" lc rgb "#9467bd" lw 2 pt 11, \
         random("hexdense", path) using 1:2 title "hex-dense, random keys" lc rgb "#9467bd" lw 2 pt 10 dt 2, \
         1 title "NUL scan" lc "black" lw 1 dt 2 with lines
  }
}
unset multiplot
