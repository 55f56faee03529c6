# Draws the full scans' times as multiples of strlen by text size, one line per path, one panel
# per data set, from the ratios vq_bench writes (--ratios). scripts/bench.sh runs it:
#   gnuplot -e "ratios='FILE'; machine='TEXT'; output='FILE.svg'" bench/plot_ratios.gp
# Each point of a path's line is the mean of the fixed-key full scans of that data set, size and
# path; the thick dashed line is the median of the 32 random checksum keys, each framed in the
# last record, on the exported getter.
set terminal svg size 1280,440 dynamic font "sans,12" background "white"
set output output
set multiplot layout 1,3 title "Lookup time as a multiple of strlen over the same text\n{/*0.8 ".machine."}"
set logscale x 2
set xtics ("256 KB" 262144, "1 MB" 1048576, "10 MB" 10485760, "100 MB" 104857600, "1 GB" 1073741824)
set xrange [200000:1400000000]
set yrange [0:*]
set ylabel "× strlen"
set grid ytics
set key top right
set style data linespoints
# awk keeps one data set's rows of one path and kind of case, averaged, in size order.
fixed(data, path) = sprintf("< awk -F'\\t' '$1 == \"%s\" && $4 == \"%s\" && $3 !~ /^random/ {s[$2] += $5; n[$2]++} END {for (b in s) print b, s[b] / n[b]}' %s | sort -n", data, path, ratios)
random(data, path) = sprintf("< awk -F'\\t' '$1 == \"%s\" && $4 == \"%s\" && $3 == \"random_framed_median\" {print $2, $5}' %s | sort -n", data, path, ratios)
do for [data in "plain hex words"] {
  set title (data eq "plain" ? "plain: key among words" : data eq "hex" ? "hex-dense: key beside a hex checksum" : "words: English titles, hex columns")
  plot fixed(data, "plugin") using 1:2 title "plug-in (chosen path)" lw 3 pt 7, \
       random(data, "plugin") using 1:2 title "plug-in, random keys (median)" lw 3 pt 6 dt 2, \
       fixed(data, "avx512") using 1:2 title "AVX-512" lw 1.5 pt 5 dt 2, \
       fixed(data, "avx2") using 1:2 title "AVX2" lw 1.5 pt 9, \
       fixed(data, "sse2") using 1:2 title "SSE2" lw 1.5 pt 11, \
       1 title "strlen" lc "black" lw 1 dt 2 with lines
}
unset multiplot
