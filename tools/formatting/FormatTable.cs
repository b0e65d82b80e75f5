// Prints the interface number table the tests compare against: each real in the default
// short form and the F, N, P and "00" formats, as the C# runtime prints them.
// Build and run with regenerate.sh; the output is tests/platform/FormatTable.inc.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;

class FormatTable {
    static readonly StringBuilder output = new StringBuilder();
    static readonly string[] Common = { "", "F0", "F1", "F2" };

    static string Text(object value, string spec) {
        string pattern = spec.Length == 0 ? "{0}" : "{0:" + spec + "}";
        return string.Format(CultureInfo.InvariantCulture, pattern, value);
    }

    static void Row(char kind, ulong bits, object value, string spec, string note) {
        string hex = kind == 'f' ? "0x" + bits.ToString("X8") + "u" : "0x" + bits.ToString("X16") + "ull";
        output.AppendFormat(CultureInfo.InvariantCulture, "{{'{0}', {1}, \"{2}\", \"{3}\", \"{4}\"}},\n", kind, hex,
                            spec, Text(value, spec), note);
    }

    static void Float(float value, string note, params string[] specs) {
        ulong bits = (uint)BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
        foreach (string spec in specs.Length == 0 ? Common : specs)
            Row('f', bits, value, spec, note);
    }

    static void Double(double value, string note, params string[] specs) {
        ulong bits = (ulong)BitConverter.DoubleToInt64Bits(value);
        foreach (string spec in specs.Length == 0 ? Common : specs)
            Row('d', bits, value, spec, note);
    }

    static void Main(string[] args) {
        Thread.CurrentThread.CurrentCulture = CultureInfo.InvariantCulture;

        // The worked examples of the number rules.
        Double(12.6, "gold 12.6", "F0");
        Double(12.5, "tie", "F0");
        Double(2.5, "tie", "F0");
        Double(0.125, "tie", "F2");
        Double(1.005, "tie below", "F2");
        Double(2.675, "tie below", "F2");
        Double(0.35, "tie above", "F1");
        Double(0.1234, "percentage", "P2");
        Float(0.5f, "percentage", "P1");
        Double(9, "clock", "00");
        Double(5, "clock", "00");
        Double(1.0 / 3, "third");
        Float(1f / 3, "third");
        Double(0.0001, "plain small", "");
        Double(5e-5, "exponent small", "");
        Float(1e7f, "exponent large", "");
        Double(1e15, "exponent large", "");
        Double(-0.0, "negative zero");
        Float(-0.0f, "negative zero");
        foreach (double v in new[] { double.NaN, double.PositiveInfinity, double.NegativeInfinity })
            Double(v, "not finite", "", "F2");
        foreach (float v in new[] { 0.5f, 1f, 1.5f, 2f, 2.5f })
            Float(v, "speed", "");

        // Running sums as the game adds them, in single precision.
        float sum = 0;
        for (int i = 1; i <= 30; ++i) {
            sum += 1.2f;
            Float(sum, "sum of " + i + " x 1.2f");
        }
        Double((double)(3 * 1.2f), "3 x 1.2f widened", "", "F2");
        sum = 0;
        for (int i = 1; i <= 30; ++i) {
            sum += 0.1f;
            Float(sum, "sum of " + i + " x 0.1f", "", "F1", "F2");
        }
        double dsum = 0;
        for (int i = 1; i <= 12; ++i) {
            dsum += 0.1;
            Double(dsum, "sum of " + i + " x 0.1", "", "F1", "F2");
        }

        // Thirds and other repeating fractions.
        for (int i = 1; i <= 8; ++i) {
            Float(i / 3f, i + "/3f", "", "F2", "P1");
            Double(i / 3.0, i + "/3", "", "F2", "P1");
        }
        Float(2f / 7, "2/7f", "", "N3", "P2");
        Double(2.0 / 7, "2/7", "", "N3", "P2");

        // Ties at the last kept decimal.
        foreach (double v in new[] { 0.005, 0.015, 0.025, 0.045, 1.015, 1.025, 1.115, 1.125, 1.135, 2.345,
                                     4.445, 8.675, 10.005, 99.995, 123.455 }) {
            Double(v, "tie", "F2");
            Double(-v, "negative tie", "F2");
            Float((float)v, "tie", "F2");
        }
        foreach (double v in new[] { 0.5, 1.5, 3.5, 10.5, 0.05, 0.15, 0.25, 0.45, 0.55, 0.65, 0.95 }) {
            Double(v, "tie", "F0", "F1");
            Double(-v, "negative tie", "F0", "F1");
            Float((float)v, "tie", "F0", "F1");
        }

        // Negatives, and negatives that round to zero.
        foreach (double v in new[] { -0.4, -0.001, -0.0049, -1.2, -3.6, -1234.5678, -0.0001 }) {
            Double(v, "negative", "", "F0", "F2", "N2", "P1", "00");
            Float((float)v, "negative", "", "F2", "00");
        }

        // Around the notation switches: exponent -5 and the precision.
        foreach (double v in new[] { 0.001, 0.00012345, 0.0001, 0.000099999, 0.00005, 0.00001, 1.5e-7,
                                     99999999999999, 999999999999999, 999999999999999.4, 1e14, 1e15,
                                     1.2345678901234e15, 123456789012345678, 1e16 })
            Double(v, "notation switch", "", "F2");
        foreach (float v in new[] { 0.0001f, 0.00012345f, 0.00009999f, 0.00005f, 0.00001f, 1.5e-7f, 999999f,
                                    1234567f, 9999999f, 1e7f, 12345678f, 99999.99f, 999999.9f, 1e20f })
            Float(v, "notation switch", "", "F2");

        // Grouping, percentages and two-digit fields of ordinary values.
        foreach (double v in new[] { 0, 0.07, 0.5, 1.995, 9.5, 12.34567, 59.5, 99.9, 100, 1234.5, 1234567.891 })
            Double(v, "value", "N0", "N2", "P0", "P2", "00");
        foreach (float v in new[] { 0.07f, 0.5f, 1.995f, 9.5f, 12.34567f, 59.5f, 1234.5f, 1234567.9f })
            Float(v, "value", "N2", "P0", "P2", "00");

        // Values like the game's: multipliers, rates and gold with a seeded spread.
        var random = new Random(2026);
        for (int i = 0; i < 25; ++i) {
            float f = (float)(random.NextDouble() * 200 - 50);
            Float(f, "spread");
            double d = random.NextDouble() * 2000 - 500;
            Double(d, "spread");
        }

        Console.Out.Write(output.ToString());
    }
}
