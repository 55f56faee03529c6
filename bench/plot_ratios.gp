# Draws the full scans' times as multiples of strlen by text size, one line per path, one panel
# per data set, from the ratios vq_bench writes (--ratios). scripts/bench.sh runs it:
#   gnuplot -e "ratios='FILE'; machine='TEXT'; output='FILE.svg'" bench/plot_ratios.gp
# Each point is the mean of the full-scan cases of that data set, size and path.
set terminal svg size 960,420 dynamic font "sans,12" background "white"
set output output
set multiplot layout 1,2 title "Lookup time as a multiple of strlen over the same text\n{/*0.8 ".machine."}"
set logscale x 2
set xtics ("256 KB" 262144, "1 MB" 1048576, "10 MB" 10485760, "100 MB" 104857600, "1 GB" 1073741824)
set xrange [200000:1400000000]
set yrange [0:*]
set ylabel "× strlen"
set grid ytics
set key top right
set style data linespoints
# awk keeps one data set's rows of one path, averaged over the cases, in size order.
series(data, path) = sprintf("< awk -F'\\t' '$1 == \"%s\" && $4 == \"%s\" {s[$2] += $5; n[$2]++} END {for (b in s) print b, s[b] / n[b]}' %s | sort -n", data, path, ratios)
do for [data in "plain hex"] {
  set title (data eq "plain" ? "plain: key among words" : "hex-dense: key beside a hex checksum")
  plot series(data, "plugin") using 1:2 title "plug-in (chosen path)" lw 3 pt 7, \
       series(data, "avx512") using 1:2 title "AVX-512" lw 1.5 pt 5 dt 2, \
       series(data, "avx2") using 1:2 title "AVX2" lw 1.5 pt 9, \
       series(data, "sse2") using 1:2 title "SSE2" lw 1.5 pt 11, \
       1 title "strlen" lc "black" lw 1 dt 2 with lines
}
unset multiplot
